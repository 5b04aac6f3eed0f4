#include <QApplication>

#include "platform/termination.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Every pointer move is one drag step, so none may be merged; the
    // attribute only takes effect once the application exists.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    velkor::EndOnTermination();
    velkor::Form1 form;
    form.Form_Load();
    return QApplication::exec();
}
