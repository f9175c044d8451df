#pragma once

#include "PictureFile.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(Picture::LoadedPicture)

// Decodes pictures off the calling thread, one at a time: a newer request
// cancels the one still running (its answer comes back as Cancelled, or as
// it finished if it was already done). Each answer is delivered on the
// loader's own thread by loaded(), found by a poll of the loader's timer
// while anything runs: the worker thread touches plain data only, never a
// QObject.
class TPictureLoader : public QObject {
    Q_OBJECT
public:
    // What the worker runs; LoadPicture unless a test gives another.
    using Decoder = std::function<Picture::LoadedPicture(const QString& path, QSize area,
                                                         const Picture::LoadOptions& options)>;

    explicit TPictureLoader(QObject* parent = nullptr);
    // Cancels what runs and waits for it.
    ~TPictureLoader() override;
    void setDecoder(Decoder decoder) { m_decoder = std::move(decoder); }

    // Starts decoding `path` for `area` (see LoadPicture) and returns the
    // request's ticket, which loaded() carries.
    int request(const QString& path, QSize area, bool reduceEvery = false);
    // Cancels the running request, if any.
    void cancel();
    bool busy() const { return bool(m_current); }
    // The running request's progress, 0..1000.
    int permille() const;

signals:
    void loaded(int ticket, const QString& path, const Picture::LoadedPicture& picture);

private:
    struct Job;
    void poll();
    void reap(bool wait);

    Decoder m_decoder;
    std::shared_ptr<Job> m_current;
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> m_running;
    QTimer m_poll;
    int m_lastTicket = 0;
};
