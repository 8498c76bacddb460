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

bool askQuestion(QWidget *parent, const QString &title, const QString &text, const QString &details,
                 const QString &yes, const QString &no)
{
    if (answer())
        return answer()(title, text, details);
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
    auto *buttons = new QDialogButtonBox(&box);
    buttons->addButton(yes, QDialogButtonBox::AcceptRole);
    buttons->addButton(no, QDialogButtonBox::RejectRole)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    return box.exec() == QDialog::Accepted;
}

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
