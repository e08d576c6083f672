// The program's entry: the application and its title, the data module, the main window, the message loop.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <QTranslator>
#include <string>

#include "app/TFrmPrincipalAudesp.h"
#include "app/Traducao.h"
#include "database/MotorCompartilhado.h"
#include "database/TDM.h"
#include "platform/fb/Connection.h"
#include "platform/ui/qt/Aplicacao.h"
#include "platform/ui/qt/QtUi.h"

int main(int argc, char** argv) {
    const char* titulo = "Varoza (Ruzize 2011)";
    ui::Aplicacao app(argc, argv);
    app.setApplicationName(QString::fromUtf8(titulo));
    app.setApplicationDisplayName(QString::fromUtf8(titulo));
    auto traducao = TRADUCAO_QT();  // Qt's buttons and dialogs in Portuguese
    ui::QtUi tela(titulo);

    // The engine in the mode where a second copy of the program and the suite's own programs open the database
    // too; without it the program still works, alone on the file.
    try {
        PREPARA_MOTOR_COMPARTILHADO(QCoreApplication::applicationDirPath().toStdString() + "/firebird");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }

    // zunt.ini and AUDESP.INI lie beside the executable.
    TDM dm(QCoreApplication::applicationDirPath().toStdString(), tela);
    app.AoErro = [&dm](std::exception_ptr e) { dm.AppException(e); };

    // "design" as the second argument shows the package information first.
    bool design = argc > 2 && std::string(argv[2]) == "design";
    auto principal = INICIA_PROGRAMA(dm, QCoreApplication::applicationFilePath().toStdString(), design);
    if (!principal) return 1;
    tela.SetOwner(principal.get());
    // Asked to end by the system (SIGTERM, Ctrl+C): close the main window as the user would.
    QTimer fim;
    QObject::connect(&fim, &QTimer::timeout, [&principal] {
        if (!fb::EndRequested()) return;
        principal->close();
        QCoreApplication::quit();  // leaves a modal dialog's loop too
    });
    fim.start(250);
    return app.exec();
}
