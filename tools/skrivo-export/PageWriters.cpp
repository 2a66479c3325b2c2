// PNG files are written through QSaveFile (a new file, renamed over the old one when complete),
// and so is the PDF, whose pages are each exactly their picture's size in points at 72 dots per
// inch with no margin, the picture drawn losslessly at one point per pixel.
#include "tools/skrivo-export/PageWriters.h"

#include <QImageWriter>
#include <QPageSize>

#include <cstdio>

namespace {

QString ToQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

std::string Reason(const QFileDevice& file) {
    return file.errorString().toStdString();
}

QPageSize PageSizeOf(const QImage& picture) {
    return QPageSize(picture.size(), QString(), QPageSize::ExactMatch);
}

}  // namespace

PngWriter::PngWriter(std::filesystem::path folder, int digits)
    : m_folder(std::move(folder)), m_digits(digits) {}

bool PngWriter::Open(std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(m_folder, made);
    if (!made && std::filesystem::is_directory(m_folder, made)) return true;
    error = "cannot make the folder " + m_folder.string() +
            (made ? ": " + made.message() : ": a file has that name");
    return false;
}

bool PngWriter::Write(int page, const QImage& picture, std::string& error) {
    char name[32];
    std::snprintf(name, sizeof name, "page%0*d.png", m_digits, page);
    const std::filesystem::path path = m_folder / name;
    QSaveFile file(ToQString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write " + path.string() + ": " + Reason(file);
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(picture) || !file.commit()) {
        error = "cannot write " + path.string() + ": " +
                (file.error() != QFileDevice::NoError ? Reason(file)
                                                      : writer.errorString().toStdString());
        return false;
    }
    return true;
}

PdfWriter::PdfWriter(std::filesystem::path file) : m_file(std::move(file)) {}

bool PdfWriter::Open(std::string& error) {
    m_output = std::make_unique<QSaveFile>(ToQString(m_file));
    if (!m_output->open(QIODevice::WriteOnly)) {
        error = "cannot write " + m_file.string() + ": " + Reason(*m_output);
        return false;
    }
    m_pdf = std::make_unique<QPdfWriter>(m_output.get());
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
            error = "cannot write " + m_file.string();
            return false;
        }
    } else if (!m_pdf->newPage()) {
        error = "cannot write " + m_file.string();
        return false;
    }
    m_painter->setRenderHint(QPainter::LosslessImageRendering);
    m_painter->drawImage(QPoint(0, 0), picture);
    return true;
}

bool PdfWriter::Close(std::string& error) {
    if (!m_painter) {
        m_output->cancelWriting();
        return true;
    }
    m_painter->end();
    if (!m_output->commit()) {
        error = "cannot write " + m_file.string() + ": " + Reason(*m_output);
        return false;
    }
    return true;
}
