#pragma once

#include <QString>
#include <memory>

#include "shared/Types.h"

class QFile;

// A file of records of one extended value each (10 bytes, the 80-bit format,
// least significant byte first), positioned and read record by record. Every
// failure raises EInOutError with the run-time library's error number.
namespace rtl {

class TExtendedFile {
public:
    static constexpr int RecordSize = 10;

    TExtendedFile();
    ~TExtendedFile();
    TExtendedFile(const TExtendedFile &) = delete;
    TExtendedFile &operator=(const TExtendedFile &) = delete;

    void Assign(const QString &name);
    void Reset();
    void Seek(qint64 record);
    // The record at the position; the position moves to the next one. Reading
    // past the last record is error 100.
    Extended Read();
    void Close();

private:
    QString name_;
    bool assigned_ = false;
    std::unique_ptr<QFile> file_;
};

// The value of one 10-byte record.
Extended DecodeExtended(const unsigned char bytes[TExtendedFile::RecordSize]);

} // namespace rtl
