// The floor under any program on Qt Widgets: a window beside Skrivo's at zoom 2 that takes
// every mouse move and does nothing with it (no drawing, no paint). scripts/compare-peer.sh
// sends it the same stroke as Skrivo and the peer, so that the processor time Qt's own delivery
// of an X input event costs stands beside theirs.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

class IdleWindow : public QWidget {
  protected:
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

int main(int argc, char** argv) {
    // As Skrivo runs: every queued move delivered, none merged.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    QApplication app(argc, argv);
    IdleWindow window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.resize(480, 480);
    window.show();
    return app.exec();
}
