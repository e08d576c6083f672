// The program's entry: the application and its title, the data module, the main window, the message loop.
#include <QCoreApplication>
#include <string>

#include "app/TFrmPrincipalAudesp.h"
#include "database/TDM.h"
#include "platform/ui/qt/Aplicacao.h"
#include "platform/ui/qt/QtUi.h"

int main(int argc, char** argv) {
    const char* titulo = "Varoza (Ruzize 2011)";
    ui::Aplicacao app(argc, argv);
    app.setApplicationName(QString::fromUtf8(titulo));
    app.setApplicationDisplayName(QString::fromUtf8(titulo));
    ui::QtUi tela(titulo);

    // zunt.ini and AUDESP.INI lie beside the executable.
    TDM dm(QCoreApplication::applicationDirPath().toStdString(), tela);
    app.AoErro = [&dm](std::exception_ptr e) { dm.AppException(e); };

    // "design" as the second argument shows the package information first.
    bool design = argc > 2 && std::string(argv[2]) == "design";
    auto principal = INICIA_PROGRAMA(dm, QCoreApplication::applicationFilePath().toStdString(), design);
    if (!principal) return 1;
    tela.SetOwner(principal.get());
    return app.exec();
}
