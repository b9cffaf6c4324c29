// Fuzzes the share-file reader. An input is the bytes of a share file: its
// first line is parsed as each of the three kinds. The input is also tried
// as the body of a line of the kind its first byte picks, with that kind's
// header and length, so that the field checks are reached. Whatever a parse
// accepts must encode to a line of its length that parses again.

#include "share_file.h"
#include "share_line.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

template <typename Parse, typename Encode>
void check(const QByteArray &line, ShareKind kind, Parse parse, Encode encode)
{
    const auto parsed = parse(line);
    if (!parsed)
        return;
    const QByteArray again = encode(*parsed);
    if (again.size() != shareLineLength(kind) || !parse(again))
        std::abort();
}

void parseAll(const QByteArray &line)
{
    check(line, ShareKind::Assignment, ParseAssignmentShareLine, EncodeAssignmentShareLine);
    check(line, ShareKind::Task, ParseTaskShareLine, EncodeTaskShareLine);
    check(line, ShareKind::Event, ParseEventShareLine, EncodeEventShareLine);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    parseAll(FirstShareLine(bytes));
    if (size > 0) {
        const ShareKind kind = ShareKind(data[0] % 3);
        const int length = shareLineLength(kind);
        QByteArray line = shareLineHeader(kind) + bytes.mid(1);
        line = line.left(length);
        line += QByteArray(length - line.size(), ' ');
        parseAll(line);
    }
    return 0;
}
