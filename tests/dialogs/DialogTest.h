// Shared pieces of the dialog tests: the host application and the program's resources for every
// test, and a modal run driven from inside its own loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CDialog.h"

class DialogTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
};

// Runs dialog modally; body runs inside its loop once it is up. A close request is posted once
// what body caused has run, so a body that leaves the dialog open ends the run with IDCANCEL
// rather than hanging.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> body);
