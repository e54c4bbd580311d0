#pragma once

#include <memory>

#include "support/BoxRecorder.h"
#include "ui/Startup.h"

class QWidget;

// The program as start-up leaves it, for GUI tests on the real windows.
// Constructing one installs a BoxRecorder (`boxes`), resets the module state,
// creates Form1, Form4 and Form2 in their start-up order (their creation
// handlers run), shows Form1 and makes it the active window. Destroying it
// destroys the windows and clears Form1, Form4 and Form2. One per test:
//
//   std::unique_ptr<MainWindowFixture> ui;
//   void init() { ui = std::make_unique<MainWindowFixture>(); QVERIFY(ui->ready()); }
//   void cleanup() { ui.reset(); }
//   ... QTest::keyClicks(Form1->Pocatek, "12"); QTest::keyClick(Form1->Pocatek, Qt::Key_Tab);
//   ... QCOMPARE(ui->boxes.messages(), QStringList{...});
//
// Offscreen, a closing modal box does not hand the activation back: call
// activate(Form1) after a test has shown a window of its own.
class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    BoxRecorder boxes;

    // Form1 is shown and active.
    bool ready() const { return ready_; }

    // Makes the window the active one and waits until it is.
    static bool activate(QWidget *window);

    // Every module-level variable back to its start value (zero, empty).
    static void resetModuleState();

private:
    std::unique_ptr<ProgramWindows> windows_;
    bool ready_ = false;
};
