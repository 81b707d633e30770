// What this process has used so far, read from /proc/self.
#include "ProcessUse.h"

#include <fstream>

namespace {

// The number after "field:" in a /proc file of such lines, or 0.
long long FieldOf(const char* file, const std::string& field)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ':', 0) == 0)
            return std::stoll(line.substr(field.size() + 1));
    return 0;
}

}  // namespace

long StatusKb(const std::string& field)
{
    return static_cast<long>(FieldOf("/proc/self/status", field));
}

void ResetPeakResidentKb()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

long long BytesRead()
{
    return FieldOf("/proc/self/io", "rchar");
}
