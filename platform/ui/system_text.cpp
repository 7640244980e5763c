#include "platform/ui/system_text.h"

#include <QFile>

namespace platform {

QString fromSystemText(std::string_view bytes)
{
    return QFile::decodeName(QByteArray{bytes.data(), static_cast<qsizetype>(bytes.size())});
}

std::string toSystemText(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace platform
