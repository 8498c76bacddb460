#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vl::platform {

// A modal warning box over `parent` with an "OK" button.
void showWarning(QWidget *parent, const QString &title, const QString &text);

// Tests take the boxes' texts here instead of running them modally.
using MessageSink = std::function<void(const QString &title, const QString &text)>;
void setMessageSink(MessageSink sink);

} // namespace vl::platform
