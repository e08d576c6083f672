// "Package Information": a diagnostic tree of the loaded modules, shown at start when asked for.
#pragma once

#include <QDialog>

class QTreeWidget;

class TFormBpl : public QDialog {
public:
    explicit TFormBpl(QWidget* pai = nullptr);
    QTreeWidget* TreeView1;
};
