#pragma once

#include "TUserDialogs.h"

#include <QList>

#include <functional>

// The user as the tests play it: every box and file dialog a window asks for
// is recorded, and answered by `answer` and `choose` (No to every question
// and a cancelled file dialog unless a test says otherwise).
struct RecordingDialogs : TUserDialogs {
    QList<Message> boxes;
    QList<FileChoice> fileDialogs;
    std::function<QMessageBox::StandardButton(const Message&)> answer = [](const Message& m) {
        return m.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    };
    std::function<QString(const FileChoice&)> choose = [](const FileChoice&) { return QString(); };
    bool realBoxes = false; // boxes are recorded and then shown for real (a test reads them on screen)
    bool realFileDialogs = false; // file dialogs too (a test answers the dialog itself)

    QMessageBox::StandardButton show(QWidget* parent, const Message& m) override
    {
        boxes << m;
        return realBoxes ? TUserDialogs::show(parent, m) : answer(m);
    }
    QString chooseFile(QWidget* parent, const FileChoice& c) override
    {
        fileDialogs << c;
        return realFileDialogs ? TUserDialogs::chooseFile(parent, c) : choose(c);
    }

    // The texts of the questions (boxes with a Yes button) and of the other boxes.
    QStringList questions() const { return texts(true); }
    QStringList messages() const { return texts(false); }
    // Answers every question with `button`.
    void answerAll(QMessageBox::StandardButton button)
    {
        answer = [button](const Message& m) { return m.buttons.testFlag(QMessageBox::Yes) ? button : QMessageBox::Ok; };
    }

private:
    QStringList texts(bool questions) const
    {
        QStringList out;
        for (const Message& m : boxes)
            if (m.buttons.testFlag(QMessageBox::Yes) == questions)
                out << m.text;
        return out;
    }
};
