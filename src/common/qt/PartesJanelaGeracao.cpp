/*
 * Builds the plain Qt pieces that the generating windows share: a row panel, a heading banner and
 * a fixed-width column. Each widget gets a Qt parent, which deletes it, so callers must not. Only
 * Faixa places its widget in a layout; the results of Painel and ColunaEscolhas must be added by
 * the caller.
 */
#include "common/qt/PartesJanelaGeracao.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QFrame* Painel(QWidget* pai, const char* nome) {
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    // Being installed on the frame, this layout is reached by callers through layout(), as
    // EscolhaEntidade does to add its controls.
    auto* lay = new QHBoxLayout(p);
    lay->setContentsMargins(0, 0, 0, 0);
    return p;
}

QLabel* Faixa(QWidget* janela, QVBoxLayout* geral, const char* titulo) {
    auto* topo = new QFrame(janela);
    topo->setStyleSheet("background: rgb(51,98,115); color: white;");
    auto* layTopo = new QHBoxLayout(topo);
    auto* rotulo = new QLabel(titulo, topo);
    rotulo->setObjectName("Label3");
    QFont f = rotulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    rotulo->setFont(f);
    layTopo->addWidget(rotulo);
    layTopo->addStretch();
    geral->addWidget(topo);
    return rotulo;
}

QWidget* ColunaEscolhas(QWidget* janela, QVBoxLayout** lay) {
    auto* escolhas = new QWidget(janela);
    escolhas->setObjectName("escolhas");
    escolhas->setFixedWidth(330);
    *lay = new QVBoxLayout(escolhas);
    (*lay)->setContentsMargins(0, 0, 0, 0);
    return escolhas;
}
