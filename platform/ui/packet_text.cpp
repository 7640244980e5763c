#include "platform/ui/packet_text.h"

#include "platform/base/cp437.h"

namespace platform {

// Straight to UTF-16, without UTF-8 between: every message shown passes
// through here.
QString fromCp437(std::string_view bytes)
{
    QString text{static_cast<qsizetype>(bytes.size()), Qt::Uninitialized};
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar{static_cast<char16_t>(cp437Shown(static_cast<unsigned char>(c)))};
    return text;
}

std::string toCp437(const QString& text)
{
    return utf8ToCp437(text.toStdString());
}

} // namespace platform
