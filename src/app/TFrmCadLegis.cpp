/*
 * Sets up a separate top-level window with its title and starting size, and centres it over the
 * parent before each show is handled.
 */
#include "app/TFrmCadLegis.h"

TFrmCadLegis::TFrmCadLegis(QWidget* principal) : QWidget(principal, Qt::Window) {
    setObjectName("FrmCadLegis");
    setWindowTitle(QString::fromUtf8("Acerto de Legislação"));
    resize(640, 480);
}

void TFrmCadLegis::showEvent(QShowEvent* e) {
    if (QWidget* p = parentWidget()) {
        QRect r = frameGeometry();
        r.moveCenter(p->frameGeometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(e);
}
