// Where the exported pictures go: numbered PNG files in a folder, or the pages of one PDF.
// Each writer reports a failure as one line of text, and leaves no half-written file behind.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <filesystem>
#include <memory>
#include <string>

class PageWriter {
  public:
    virtual ~PageWriter() = default;
    // Gets the output ready; false with the reason in error.
    virtual bool Open(std::string& error) = 0;
    // page: the page number as the note window shows it.
    virtual bool Write(int page, const QImage& picture, std::string& error) = 0;
    // Completes the output after the last page; false with the reason.
    virtual bool Close(std::string& error) = 0;
};

class PngWriter : public PageWriter {
  public:
    // digits: the width the page numbers in the file names are padded to.
    PngWriter(std::filesystem::path folder, int digits);
    bool Open(std::string& error) override;
    bool Write(int page, const QImage& picture, std::string& error) override;
    bool Close(std::string&) override { return true; }

  private:
    std::filesystem::path m_folder;
    int m_digits;
};

class PdfWriter : public PageWriter {
  public:
    explicit PdfWriter(std::filesystem::path file);
    bool Open(std::string& error) override;
    bool Write(int page, const QImage& picture, std::string& error) override;
    // With no page written there is no PDF: the file is not made.
    bool Close(std::string& error) override;

  private:
    std::filesystem::path m_file;
    std::unique_ptr<QSaveFile> m_output;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<QPainter> m_painter;
};
