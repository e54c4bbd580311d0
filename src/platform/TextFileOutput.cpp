#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/CodePage1250.h"

// Writing a text file. The new content goes to a file beside the target and
// replaces it when the file is closed, so a failed write destroys nothing.

namespace rtl {
namespace {

int createErrorCode(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists() && !info.absoluteDir().exists())
        return ioPathNotFound;
    return ioAccessDenied;
}

} // namespace

void TTextFile::Rewrite()
{
    file_.reset();
    output_.reset();
    if (!assigned_)
        RaiseInOutError(ioNotAssigned);
    const QFileInfo info(name_);
    if (info.isDir() || (info.exists() && !info.isWritable()))
        RaiseInOutError(ioAccessDenied);
    auto output = std::make_unique<QSaveFile>(name_);
    if (!output->open(QIODevice::WriteOnly))
        RaiseInOutError(createErrorCode(name_));
    output_ = std::move(output);
}

void TTextFile::requireOutput() const
{
    requireOpen();
    if (!output_)
        RaiseInOutError(ioNotOpenForOutput);
}

void TTextFile::Write(const QString &text)
{
    requireOutput();
    const QByteArray bytes = cp1250::encode(text);
    if (output_->write(bytes) != bytes.size()) {
        // Nothing of a file that could not be written whole is stored.
        output_->cancelWriting();
        RaiseInOutError(ioDiskWrite);
    }
}

void TTextFile::WriteLn()
{
    Write(QStringLiteral("\r\n"));
}

} // namespace rtl
