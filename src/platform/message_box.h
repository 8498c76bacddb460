#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vl::platform {

// A modal warning box over `parent` with an "OK" button.
void showWarning(QWidget *parent, const QString &title, const QString &text);
// The same for news that is no warning.
void showInformation(QWidget *parent, const QString &title, const QString &text);
// A question with its answers as buttons, `defaultAnswer` the one Enter presses; Escape and the
// close button mean the last one, which should be "Cancel". `details`, when given, is shown in a
// box that scrolls (a list of bad lines). Returns the index of the answer.
int askChoice(QWidget *parent, const QString &title, const QString &text, const QString &details,
              const QStringList &answers, int defaultAnswer = 0);

// The file to open, or to save to; empty when the user cancels.
enum class FileUse { Open, Save };
QString chooseFile(QWidget *parent, const QString &title, FileUse use, const QString &filter);

// Tests take the boxes' texts here instead of running them modally, answer the questions
// and choose the files.
using MessageSink = std::function<void(const QString &title, const QString &text)>;
void setMessageSink(MessageSink sink);
using QuestionAnswer =
    std::function<int(const QString &title, const QString &text, const QString &details, const QStringList &answers)>;
void setQuestionAnswer(QuestionAnswer answer);
using FileChoice = std::function<QString(const QString &title, FileUse use)>;
void setFileChoice(FileChoice choice);

} // namespace vl::platform
