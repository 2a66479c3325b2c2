// A PNG is encoded into memory and written in one piece; the PDF streams through a buffered
// device into its new file. Its pages are each exactly their picture's size in points at 72
// dots per inch with no margin, the picture drawn losslessly at one point per pixel.
#include "tools/skrivo-export/PageWriters.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>

#include <cstdio>
#include <variant>

#include "tools/skrivo-export/OutputPath.h"

namespace fs = std::filesystem;

// The PDF's bytes into an output file, in blocks; the first failure is kept and every later
// write refused.
class OutputDevice : public QIODevice {
  public:
    explicit OutputDevice(OutputFiles::File& file) : m_file(file) { open(QIODevice::WriteOnly); }
    // The bytes still held, then the file closed.
    bool Finish() { return Drain() && m_file.Close(m_error); }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed()) return -1;
        m_held.append(data, size);
        if (m_held.size() >= kBlock && !Drain()) return -1;
        return size;
    }

  private:
    static constexpr qsizetype kBlock = 256 * 1024;

    bool Drain() {
        if (failed()) return false;
        if (m_held.isEmpty()) return true;
        const bool written = m_file.Write(m_held.constData(), std::size_t(m_held.size()), m_error);
        m_held.clear();
        return written;
    }

    OutputFiles::File& m_file;
    QByteArray m_held;
    std::string m_error;
};

namespace {

QString ToQString(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QPageSize PageSizeOf(const QImage& picture) {
    return QPageSize(picture.size(), QString(), QPageSize::ExactMatch);
}

// Where a path that is not its own target leads, for the messages.
std::string LeadsTo(const fs::path& named, const OutputTarget& target) {
    std::error_code error;
    const fs::path written = fs::absolute(named, error).lexically_normal();
    return written == target.path ? std::string() : " (it leads to " + target.path.string() + ")";
}

// The output resolved and checked, or the line that refuses it. folderWanted: the output is the
// folder of the PNG files.
std::variant<OutputTarget, std::string> Checked(const fs::path& named, const fs::path& saveFolder,
                                                bool folderWanted) {
    auto resolved = ResolveOutput(named);
    if (const std::string* refusal = std::get_if<std::string>(&resolved)) return *refusal;
    const OutputTarget& target = std::get<OutputTarget>(resolved);
    if (IsInside(target.path, saveFolder)) {
        return named.string() + LeadsTo(named, target) + " is inside the save folder " +
               saveFolder.string() + ", which is never written";
    }
    if (folderWanted && target.exists && !target.directory) {
        return "cannot make the folder " + named.string() + ": a file has that name";
    }
    if (!folderWanted && target.exists && !target.regular) {
        return named.string() + LeadsTo(named, target) +
               " is not a plain file, and is never written over";
    }
    return target;
}

}  // namespace

PageWriter::~PageWriter() = default;

PngWriter::PngWriter(fs::path folder, int digits) : m_folder(std::move(folder)), m_digits(digits) {}

fs::path PngWriter::Name(int page) const {
    char name[32];
    std::snprintf(name, sizeof name, "page%0*d.png", m_digits, page);
    return name;
}

bool PngWriter::Check(int first, int last, const fs::path& saveFolder, std::string& error) {
    auto folder = Checked(m_folder, saveFolder, true);
    if (const std::string* refusal = std::get_if<std::string>(&folder)) {
        error = *refusal;
        return false;
    }
    m_target = std::get<OutputTarget>(folder).path;
    const bool exists = std::get<OutputTarget>(folder).exists;
    for (int page = first; page <= last; ++page) {
        if (!exists) {
            m_pages[page] = m_target / Name(page);
            continue;
        }
        auto file = Checked(m_folder / Name(page), saveFolder, false);
        if (const std::string* refusal = std::get_if<std::string>(&file)) {
            error = *refusal;
            return false;
        }
        m_pages[page] = std::get<OutputTarget>(file).path;
    }
    return true;
}

bool PngWriter::Open(std::string& error) {
    std::error_code made;
    fs::create_directories(m_target, made);
    if (!made && fs::is_directory(m_target, made)) return true;
    error = "cannot make the folder " + m_folder.string() +
            (made ? ": " + made.message() : ": a file has that name");
    return false;
}

bool PngWriter::Write(int page, const QImage& picture, std::string& error) {
    const fs::path named = m_folder / Name(page);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        error = "cannot write " + named.string() + ": " + writer.errorString().toStdString();
        return false;
    }
    OutputFiles::File* file = m_files.Add(m_pages.at(page), named, error);
    return file != nullptr && file->Write(bytes.constData(), std::size_t(bytes.size()), error) &&
           file->Close(error);
}

bool PngWriter::Close(std::string& error) {
    return m_files.Commit(error);
}

PdfWriter::PdfWriter(fs::path file) : m_file(std::move(file)) {}

PdfWriter::~PdfWriter() = default;

bool PdfWriter::Check(int, int, const fs::path& saveFolder, std::string& error) {
    auto file = Checked(m_file, saveFolder, false);
    if (const std::string* refusal = std::get_if<std::string>(&file)) {
        error = *refusal;
        return false;
    }
    m_target = std::get<OutputTarget>(file).path;
    return true;
}

bool PdfWriter::Open(std::string& error) {
    m_output = m_files.Add(m_target, m_file, error);
    if (m_output == nullptr) return false;
    m_device = std::make_unique<OutputDevice>(*m_output);
    m_pdf = std::make_unique<QPdfWriter>(m_device.get());
    m_pdf->setResolution(72);
    m_pdf->setCreator(QStringLiteral("skrivo-export"));
    m_pdf->setTitle(ToQString(m_file.stem()));
    m_pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    return true;
}

bool PdfWriter::Write(int, const QImage& picture, std::string& error) {
    // The page size must be set before the page begins: before the painter for the first page,
    // before newPage for the others.
    m_pdf->setPageSize(PageSizeOf(picture));
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_pdf.get())) {
            error = m_device->failed() ? m_device->error() : "cannot write " + m_file.string();
            return false;
        }
    } else if (!m_pdf->newPage()) {
        error = m_device->failed() ? m_device->error() : "cannot write " + m_file.string();
        return false;
    }
    m_painter->setRenderHint(QPainter::LosslessImageRendering);
    m_painter->drawImage(QPoint(0, 0), picture);
    if (m_device->failed()) {
        error = m_device->error();
        return false;
    }
    return true;
}

bool PdfWriter::Close(std::string& error) {
    if (!m_painter) return true;  // the new file goes with the writer
    m_painter->end();
    if (!m_device->Finish()) {
        error = m_device->error();
        return false;
    }
    return m_files.Commit(error);
}
