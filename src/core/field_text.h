#pragma once

#include "values/codec1252.h"

#include <QString>

// Field bytes of the record files to text.
namespace fieldtext {

using codec1252::decode;
using codec1252::lengthWithoutTrailingBlanks;

// A date field's text: "." and then "-" become "/".
QString slashDate(QString text);

// A field's text: its bytes up to the trailing blanks, decoded.
inline QString field(const char *record, int offset, int width)
{
    return codec1252::readField(record + offset, width);
}

} // namespace fieldtext
