// What a Qt window that does nothing costs while it is hidden: the line that
// the program's hidden figures are set beside. Full screen, as the program,
// titled "idle"; it ends on Esc.
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace {

class Idle : public QWidget {
public:
    Idle() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { setWindowTitle("idle"); }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) QCoreApplication::quit();
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Idle w;
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.showFullScreen();
    return QApplication::exec();
}
