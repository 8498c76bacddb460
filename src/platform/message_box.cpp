#include "platform/message_box.h"

#include <QMessageBox>

namespace vl::platform {
namespace {

MessageSink &sink()
{
    static MessageSink instance;
    return instance;
}

} // namespace

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    if (sink()) {
        sink()(title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}

} // namespace vl::platform
