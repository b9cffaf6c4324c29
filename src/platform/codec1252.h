#pragma once

#include <QByteArray>
#include <QString>

// The record files hold single-byte Windows-1252 text. Characters that have no
// byte in that code page are written as '?'.
namespace codec1252 {

QByteArray encode(const QString &text);
QString decode(const char *bytes, int length);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), int(bytes.size())); }

// Writes text left-aligned into a field of `width` bytes at `dest`: encoded
// first, then cut at the width or padded with blanks.
void writeField(char *dest, int width, const QString &text);

// Reads a field of `width` bytes and removes trailing blanks (byte 32) only.
QString readField(const char *src, int width);

} // namespace codec1252
