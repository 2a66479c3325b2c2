// Where the exported pictures go: numbered PNG files in a folder, or the pages of one PDF.
// Every output is resolved to the file it really is before anything is written, and refused when
// that lies in the save folder or is something other than a plain file. Nothing replaces an
// earlier file until Close, which makes every output durable at once; each writer reports a
// failure as one line that names the file, and leaves no half-written file behind.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/skrivo-export/OutputFiles.h"

class OutputDevice;

class PageWriter {
  public:
    virtual ~PageWriter();
    // Resolves the outputs of pages first to last and checks them against the save folder (a
    // resolved path); false with the reason in error. Writes nothing.
    virtual bool Check(int first, int last, const std::filesystem::path& saveFolder,
                       std::string& error) = 0;
    // Gets the output ready; false with the reason.
    virtual bool Open(std::string& error) = 0;
    // page: the page number as the note window shows it.
    virtual bool Write(int page, const QImage& picture, std::string& error) = 0;
    // Completes the output after the last page and puts every file in place; false with the
    // reason, and then no earlier file has been replaced.
    virtual bool Close(std::string& error) = 0;

  protected:
    OutputFiles m_files;
};

class PngWriter : public PageWriter {
  public:
    // digits: the width the page numbers in the file names are padded to.
    PngWriter(std::filesystem::path folder, int digits);
    bool Check(int first, int last, const std::filesystem::path& saveFolder,
               std::string& error) override;
    bool Open(std::string& error) override;
    bool Write(int page, const QImage& picture, std::string& error) override;
    bool Close(std::string& error) override;

  private:
    std::filesystem::path Name(int page) const;

    std::filesystem::path m_folder;  // as given
    std::filesystem::path m_target;  // resolved
    int m_digits;
    std::map<int, std::filesystem::path> m_pages;  // each page's resolved file
};

class PdfWriter : public PageWriter {
  public:
    explicit PdfWriter(std::filesystem::path file);
    ~PdfWriter() override;
    bool Check(int first, int last, const std::filesystem::path& saveFolder,
               std::string& error) override;
    bool Open(std::string& error) override;
    bool Write(int page, const QImage& picture, std::string& error) override;
    // With no page written there is no PDF: the file is not made.
    bool Close(std::string& error) override;

  private:
    std::filesystem::path m_file;    // as given
    std::filesystem::path m_target;  // resolved
    OutputFiles::File* m_output = nullptr;
    std::unique_ptr<OutputDevice> m_device;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<QPainter> m_painter;
};
