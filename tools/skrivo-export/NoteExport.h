// The export of a save folder's pages as PNG files or one PDF: finds the folder and the pages,
// reads each with the page file reader, and hands its picture to the chosen writer.
#pragma once

#include <cstdio>

#include "tools/skrivo-export/ExportOptions.h"

// Runs one export; every message (a skipped page, the progress, the error that stops it) is one
// line on messages. Returns the exit status kExportHelp describes.
int RunExport(const ExportOptions& options, std::FILE* messages);
