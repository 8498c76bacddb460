/*
 * Shows the program's modal boxes, each of which can be answered by a function instead. Every call
 * first looks at its replaceable function and, when one is set, uses it and opens no dialog. The
 * setters assign through references to the same three static objects, so a replacement holds for
 * the whole process until an empty function is set.
 */
#include "platform/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::platform {
namespace {

// A local static is built at first use, so a setter may run during the start-up of another file's
// statics.
MessageSink &sink()
{
    static MessageSink instance;
    return instance;
}

QuestionAnswer &answer()
{
    static QuestionAnswer instance;
    return instance;
}

FileChoice &fileChoice()
{
    static FileChoice instance;
    return instance;
}

// A set sink gets title and text only, so it cannot tell a warning from information.
void showBox(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    if (sink()) {
        sink()(title, text);
        return;
    }
    QMessageBox(icon, title, text, QMessageBox::Ok, parent).exec();
}

} // namespace

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    showBox(parent, title, text, QMessageBox::Warning);
}

void showInformation(QWidget *parent, const QString &title, const QString &text)
{
    showBox(parent, title, text, QMessageBox::Information);
}

// With the answers Save, Discard, Cancel, a click on Discard ends the box with 2 and returns 1;
// Escape ends it with 0 and returns 3 - 1 = 2, Cancel. An empty answer list can only give -1. A
// replacement's index is returned unchanged.
int askChoice(QWidget *parent, const QString &title, const QString &text, const QString &details,
              const QStringList &answers, int defaultAnswer)
{
    if (answer())
        return answer()(title, text, details, answers);
    QDialog box(parent);
    box.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&box);
    auto *label = new QLabel(text, &box);
    label->setWordWrap(true);
    layout->addWidget(label);
    if (!details.isEmpty()) {
        auto *list = new QPlainTextEdit(details, &box);
        list->setReadOnly(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        list->setMinimumSize(520, 200);
        layout->addWidget(list);
    }
    // The dialog's result is the answer's index + 1; a rejection (Escape, the close button) is 0.
    auto *buttons = new QDialogButtonBox(&box);
    for (int i = 0; i < answers.size(); ++i) {
        const bool last = i + 1 == answers.size();
        // The role lets the button box place buttons by the platform's custom, so their order on
        // screen may differ from the list; the captured index still names the right answer.
        QPushButton *button =
            buttons->addButton(answers[i], last ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole);
        button->setDefault(i == defaultAnswer);
        // Capturing the box by reference works because exec() below returns before the box goes
        // out of scope.
        QObject::connect(button, &QPushButton::clicked, &box, [&box, i] { box.done(i + 1); });
    }
    layout->addWidget(buttons);
    const int result = box.exec();
    return result == 0 ? int(answers.size()) - 1 : result - 1;
}

// A replacement is told the title and the use, but not the filter.
QString chooseFile(QWidget *parent, const QString &title, FileUse use, const QString &filter)
{
    if (fileChoice())
        return fileChoice()(title, use);
    // From the user's home, not from wherever the program was started.
    return use == FileUse::Open ? QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter)
                                : QFileDialog::getSaveFileName(parent, title, QDir::homePath(), filter);
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}

void setQuestionAnswer(QuestionAnswer a)
{
    answer() = std::move(a);
}

void setFileChoice(FileChoice c)
{
    fileChoice() = std::move(c);
}

} // namespace vl::platform
