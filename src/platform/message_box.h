#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vl::platform {

// A modal warning box over `parent` with an "OK" button.
void showWarning(QWidget *parent, const QString &title, const QString &text);
// The same for news that is no warning.
void showInformation(QWidget *parent, const QString &title, const QString &text);
// A question with two answers; `details`, when given, is shown in a box that scrolls (a list
// of bad lines). True for `yes`.
bool askQuestion(QWidget *parent, const QString &title, const QString &text, const QString &details,
                 const QString &yes, const QString &no);

// The file to open, or to save to; empty when the user cancels.
enum class FileUse { Open, Save };
QString chooseFile(QWidget *parent, const QString &title, FileUse use, const QString &filter);

// Tests take the boxes' texts here instead of running them modally, answer the questions
// and choose the files.
using MessageSink = std::function<void(const QString &title, const QString &text)>;
void setMessageSink(MessageSink sink);
using QuestionAnswer = std::function<bool(const QString &title, const QString &text, const QString &details)>;
void setQuestionAnswer(QuestionAnswer answer);
using FileChoice = std::function<QString(const QString &title, FileUse use)>;
void setFileChoice(FileChoice choice);

} // namespace vl::platform
