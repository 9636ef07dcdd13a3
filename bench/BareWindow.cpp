// The yardstick of the start-up benchmark: the smallest Qt Widgets program that shows a main
// window. It exits as soon as that window has been painted once, as "pelion
// --exit-after-first-paint" does.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

class QuitAfterFirstPaint : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_) {
            quitting_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool quitting_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
