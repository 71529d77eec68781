#pragma once

// Private-profile (".ini") files: the settings file and the language files.
//
// Reading: sections and keys are compared without regard to letter case; the first matching key
// of the first section that has it wins; blanks around keys and values are dropped, and so is one
// pair of matching quotes ('"' or "'") around a value; a line without "=" holds no value. A missing
// file, section or key gives the default (with its trailing blanks dropped); so does a path that
// holds no regular file (a FIFO, a device or a folder is never opened for reading) or a file that
// cannot be read. The result is cut to size - 1 characters, the room a caller's buffer of that
// size leaves beside its terminating NUL.
//
// Writing: creates the file or the section when missing; replaces the value of the first matching
// key in place, or adds the key at the end of the section; every other line stays as it was. A
// path that holds something that cannot be read as a regular file is left as it is, and the write
// fails.
//
// Files are decoded by their name: a file whose name begins with "chinese" is in code page 936,
// every other file in Windows-1252. Parsed files are cached by path, size, modification time and
// identity (FileStamp.h), so repeated lookups in an unchanged file do not read it again.

#include <QString>

enum class ProfileCodec {
    ByName,       // code page 936 for "chinese*" files, Windows-1252 for others
    Windows1252,  // the Western code page
    Cp936,        // the Simplified Chinese code page (GBK)
};

// The value of key in section of file, or def on a miss; at most size - 1 characters (size 0
// gives ""). The file's path is used as given (no folder is added).
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def, int size,
                                const QString& file, ProfileCodec codec = ProfileCodec::ByName);

// Writes key=value into section of file. Returns false, with nothing changed, when the file is
// there but cannot be read or when it cannot be written.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file, ProfileCodec codec = ProfileCodec::ByName);

// Decoding and encoding of the two code pages (also used by callers that hold raw bytes).
QString DecodeCodePage(const QByteArray& bytes, ProfileCodec codec);
QByteArray EncodeCodePage(const QString& text, ProfileCodec codec);

// The codec ByName stands for with this file.
ProfileCodec ProfileCodecForFile(const QString& file);

// Drops every cached file (tests that rewrite a file within the same clock tick do not need it:
// a file changed close to its caching time is compared by content).
void ClearProfileCache();
