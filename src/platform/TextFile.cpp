/*
 * Opens and closes a text file and reads it byte by byte through a small buffer. Assign must come
 * before Reset or Rewrite; file_ is set while reading and output_ while writing, never both.
 * Reading goes through peek(), which refills the buffer and shows the next byte without taking it,
 * and advance(), which takes it. The NoCheck functions return an error number that Reset and Close
 * raise as EInOutError.
 */
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/CodePage1250.h"
#include "platform/Exceptions.h"
#include "platform/Numbers.h"

namespace rtl {
namespace {

constexpr int kCtrlZ = 0x1A;
constexpr int kBufferSize = 4096;
// Longer words than this cannot be numbers of a points file.
constexpr int kMaxNumberLength = 255;

bool isSkipped(int c)
{
    return c >= 0 && c <= ' ';
}

// Meant for use after a failed open: a name that exists, a folder included, gives 5; otherwise the
// parent folder decides between 2 and 3.
int openErrorCode(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists())
        return info.absoluteDir().exists() ? ioFileNotFound : ioPathNotFound;
    return ioAccessDenied;
}

} // namespace

QString InOutErrorText(int code)
{
    return QStringLiteral("I/O error %1").arg(code);
}

void RaiseInOutError(int code)
{
    throw EInOutError(code, InOutErrorText(code));
}

// Defined here because unique_ptr needs the complete QFile and QSaveFile to delete them, and the
// header only declares them.
TTextFile::TTextFile() = default;
TTextFile::~TTextFile() = default;

void TTextFile::Assign(const QString &name)
{
    file_.reset();
    output_.reset();
    name_ = name;
    assigned_ = true;
}

void TTextFile::Unassign()
{
    file_.reset();
    output_.reset();
    name_.clear();
    assigned_ = false;
}

bool TTextFile::IsOpen() const
{
    return file_ != nullptr || output_ != nullptr;
}

// The old file is dropped before anything is tested, so after an error no file is open.
int TTextFile::ResetNoCheck()
{
    file_.reset();
    output_.reset();
    if (!assigned_)
        return ioNotAssigned;
    auto file = std::make_unique<QFile>(name_);
    if (QFileInfo(name_).isDir() || !file->open(QIODevice::ReadOnly))
        return openErrorCode(name_);
    file_ = std::move(file);
    buffer_.clear();
    pos_ = 0;
    atEnd_ = false;
    return 0;
}

void TTextFile::Reset()
{
    if (const int code = ResetNoCheck())
        RaiseInOutError(code);
}

void TTextFile::Close()
{
    if (const int code = CloseNoCheck())
        RaiseInOutError(code);
}

// Only commit() puts the new content in place of the target. The object counts as closed even when
// that fails and 101 is returned.
int TTextFile::CloseNoCheck()
{
    if (!IsOpen())
        return ioNotOpen;
    file_.reset();
    if (!output_)
        return 0;
    // A write that failed before leaves nothing to store.
    const bool stored = output_->commit();
    output_.reset();
    return stored ? 0 : ioDiskWrite;
}

void TTextFile::requireOpen() const
{
    if (!IsOpen())
        RaiseInOutError(ioNotOpen);
}

void TTextFile::requireInput() const
{
    requireOpen();
    if (!file_)
        RaiseInOutError(ioNotOpenForInput);
}

// Needs file_ to be set. Callers advance only after a result of 0 or more; once atEnd_ is set the
// result stays -1 until the file is opened again.
int TTextFile::peek()
{
    if (pos_ >= buffer_.size()) {
        if (atEnd_)
            return -1;
        buffer_ = file_->read(kBufferSize);
        pos_ = 0;
        if (file_->error() != QFileDevice::NoError)
            RaiseInOutError(ioDiskRead);
        if (buffer_.isEmpty()) {
            atEnd_ = true;
            return -1;
        }
    }
    // The cast keeps bytes from 128 up positive; as a signed char, 0xFF would look like the end,
    // -1.
    const int c = static_cast<unsigned char>(buffer_[pos_]);
    // Emptying the buffer sends later calls to the atEnd_ test, so nothing behind the Ctrl-Z is
    // read.
    if (c == kCtrlZ) {
        atEnd_ = true;
        buffer_.clear();
        pos_ = 0;
        return -1;
    }
    return c;
}

bool TTextFile::Eof()
{
    requireInput();
    return peek() < 0;
}

bool TTextFile::SeekEof()
{
    requireInput();
    while (isSkipped(peek()))
        advance();
    return peek() < 0;
}

Extended TTextFile::ReadReal()
{
    // A closed file gives 104 here, whereas Eof and SeekEof give 103 for it.
    if (!file_)
        RaiseInOutError(ioNotOpenForInput);
    if (SeekEof())
        return 0;
    QByteArray word;
    bool tooLong = false;
    // A word that is too long is still read to its end, so the position is behind it when 106 is
    // raised. The character that ends the word is not taken, which leaves a line break for ReadLn.
    for (int c = peek(); c >= 0 && !isSkipped(c); c = peek()) {
        if (word.size() < kMaxNumberLength)
            word.append(static_cast<char>(c));
        else
            tooLong = true;
        advance();
    }
    Extended value = 0;
    if (tooLong || !TryParseDotNumber(cp1250::decode(word), value))
        RaiseInOutError(ioInvalidNumber);
    return value;
}

void TTextFile::ReadLn()
{
    if (!file_)
        RaiseInOutError(ioNotOpenForInput);
    for (int c = peek(); c >= 0; c = peek()) {
        advance();
        if (c == '\n')
            return;
        if (c == '\r') {
            // peek() refills when needed, so CR LF counts as one break even when it is split
            // between two buffers.
            if (peek() == '\n')
                advance();
            return;
        }
    }
}

Byte TTextFile::ReadChar()
{
    if (!file_)
        RaiseInOutError(ioNotOpenForInput);
    const int c = peek();
    if (c < 0)
        return kCtrlZ;
    advance();
    return static_cast<Byte>(c);
}

QString TTextFile::ReadLine()
{
    if (!file_)
        RaiseInOutError(ioNotOpenForInput);
    QByteArray line;
    for (int c = peek(); c >= 0 && c != '\r' && c != '\n'; c = peek()) {
        line.append(static_cast<char>(c));
        advance();
    }
    // Takes the break the loop stopped at; at the end of the file it does nothing.
    ReadLn();
    return cp1250::decode(line);
}

void ReadLnInput()
{
    RaiseInOutError(ioNotOpenForInput);
}

} // namespace rtl
