// The recording message sink and the one line a box is recorded as.
#include "RecordingSink.h"

QString BoxLine(std::string_view text, std::string_view caption, int flag)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())) + QStringLiteral(" | ")
           + QString::fromUtf8(caption.data(), qsizetype(caption.size())) + QStringLiteral(" | ")
           + QString::number(flag);
}
