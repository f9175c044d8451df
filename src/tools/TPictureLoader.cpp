/*
 * Runs each picture decode on its own std::thread and brings the result back to the owner's thread
 * with a QTimer that polls every 8 ms. request() cancels the current job, starts a new Job shared
 * by the loader and the thread, and returns its ticket. poll() collects finished jobs, joins their
 * threads and emits loaded() in request order, reporting a job that finished after being cancelled
 * as Cancelled. The destructor cancels every job and waits for every thread.
 */
#include "TPictureLoader.h"

#include <atomic>

using namespace Picture;

// Shared through shared_ptr by the loader and its thread, so a job that has been cancelled and
// dropped from m_current stays alive until its thread is joined.
struct TPictureLoader::Job {
    int ticket = 0;
    QString path;
    QSize area;
    LoadOptions options;
    DecodeControl control;
    // Written by the worker before `done` is set, read by the loader after.
    LoadedPicture result;
    std::atomic<bool> done{false};
    // Read and written only by poll() on the loader's thread.
    bool delivered = false;
};

TPictureLoader::TPictureLoader(QObject* parent)
    : QObject(parent)
    , m_decoder([](const QString& path, QSize area, const LoadOptions& options) {
        return LoadPicture(path, area, options);
    })
{
    // 8 ms polls only while some thread is running.
    m_poll.setInterval(8);
    connect(&m_poll, &QTimer::timeout, this, &TPictureLoader::poll);
}

TPictureLoader::~TPictureLoader()
{
    // Every job is asked to stop, then reap(true) joins each thread, so destruction blocks until
    // every decoder returns; no results are emitted.
    for (auto& [job, thread] : m_running)
        job->control.cancel = true;
    reap(true);
}

int TPictureLoader::request(const QString& path, QSize area, bool reduceEvery)
{
    // The previous job keeps running in m_running and is still delivered by poll(), in order,
    // before this one.
    cancel();
    auto job = std::make_shared<Job>();
    job->ticket = ++m_lastTicket;
    job->path = path;
    job->area = area;
    job->options.reduceEvery = reduceEvery;
    // The options point into the job itself, which the shared_ptr keeps alive for the whole
    // decode.
    job->options.control = &job->control;
    m_current = job;
    m_running.emplace_back(job, std::thread([job, decoder = m_decoder] {
                               job->result = decoder(job->path, job->area, job->options);
                               // The release store pairs with the acquire loads in poll() and
                               // reap(), so the loader sees the full result once done reads true.
                               job->done.store(true, std::memory_order_release);
                           }));
    m_poll.start();
    return job->ticket;
}

void TPictureLoader::cancel()
{
    if (m_current)
        m_current->control.cancel = true;
}

int TPictureLoader::permille() const
{
    // Relaxed is enough here: it is only a progress figure, with no data published through it.
    return m_current ? m_current->control.permille.load(std::memory_order_relaxed) : 0;
}

void TPictureLoader::reap(bool wait)
{
    for (auto it = m_running.begin(); it != m_running.end();) {
        // With wait set, every thread is joined whether or not it is done.
        if (wait || it->first->done.load(std::memory_order_acquire)) {
            it->second.join();
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
}

void TPictureLoader::poll()
{
    // Answers in the order of the requests: a cancelled older one first.
    std::vector<std::shared_ptr<Job>> ready;
    for (auto& [job, thread] : m_running)
        if (!job->delivered && job->done.load(std::memory_order_acquire)) {
            job->delivered = true;
            ready.push_back(job);
        }
    // ready holds its own shared_ptrs, so erasing the entries here does not free the jobs about to
    // be emitted.
    reap(false);
    if (m_running.empty())
        m_poll.stop();
    for (const std::shared_ptr<Job>& job : ready) {
        if (job == m_current)
            m_current.reset();
        LoadedPicture result = std::move(job->result);
        // A job that failed keeps its own error; only a successful result that is no longer wanted
        // becomes Cancelled.
        if (job->control.cancelled() && result.ok()) // finished, but no longer wanted
            result = LoadedPicture{PictureError::Cancelled, PictureErrorText(PictureError::Cancelled, job->path), {}, {}};
        emit loaded(job->ticket, job->path, result);
    }
}
