/*
 * Builds a tree of the loaded modules once, in the constructor: a root item for each module, with
 * its units and the packages it requires on two branches below. Nothing fills the tree again, so a
 * later state needs a new dialog.
 */
#include "dialogs/TFormBpl.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/ModulosCarregados.h"

TFormBpl::TFormBpl(QWidget* pai) : QDialog(pai) {
    setObjectName("FormBpl");
    setWindowTitle("Package Information");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setHeaderHidden(true);
    lay->addWidget(TreeView1);
    for (const ModuloCarregado& m : MODULOS_CARREGADOS()) {
        // Each item is given its parent at construction, which inserts it and hands it over for
        // deletion.
        auto* no = new QTreeWidgetItem(TreeView1, {QString::fromStdString(m.arquivo)});
        auto* contem = new QTreeWidgetItem(no, {"Contains"});
        for (auto& u : m.contem) new QTreeWidgetItem(contem, {QString::fromStdString(u)});
        auto* requer = new QTreeWidgetItem(no, {"Requires"});
        for (auto& r : m.requer) new QTreeWidgetItem(requer, {QString::fromStdString(r)});
        // The flags are read only inside this test, so a module without a description gets no
        // "Design Only" or "Run Only" leaf.
        if (!m.descricao.empty()) {
            new QTreeWidgetItem(no, {QString::fromStdString("Description: " + m.descricao)});
            if (m.soProjeto) new QTreeWidgetItem(no, {"Design Only"});
            if (m.soExecucao) new QTreeWidgetItem(no, {"Run Only"});
        }
    }
    resize(600, 450);
    // Esc closes the dialog (QDialog's own key handling); closing frees it with its owner's scope.
}
