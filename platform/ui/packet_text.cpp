#include "platform/ui/packet_text.h"

#include "platform/base/cp437.h"

namespace platform {

QString fromCp437(std::string_view bytes)
{
    return QString::fromStdString(cp437ToUtf8(bytes));
}

std::string toCp437(const QString& text)
{
    return utf8ToCp437(text.toStdString());
}

} // namespace platform
