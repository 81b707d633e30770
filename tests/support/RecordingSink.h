// A stand-in for whatever shows message boxes: records each box as one line.
#pragma once

#include "Types.h"

#include <QString>
#include <QStringList>

#include <string_view>

// One shown box as "text | caption | flag", the form every recording fake uses.
QString BoxLine(std::string_view text, std::string_view caption, int flag);

class RecordingSink final : public kestrune::MessageSink {
public:
    QStringList boxes;

    void ShowMessage(std::string_view text, std::string_view caption, kestrune::MessageFlag flag) override
    {
        boxes << BoxLine(text, caption, flag);
    }
};
