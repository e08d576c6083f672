#!/usr/bin/python3
# Fills names into the court's workbook inside LibreOffice Calc through its UNO bridge, and leaves the
# workbook open and unsaved: the user completes the other columns and saves it under a name of his own.
#
# Started by the program with an argument list (never a shell line); what to write arrives on stdin as JSON:
#   {"arquivo": "/path/planilha.xls",
#    "folhas": [{"nome": "ORG", "coluna": "B", "linha": 11, "valores": ["PREFEITURA", ...]}, ...]}
# Exit status 0 when every name was written; otherwise 1 with the reason on stderr (one line).
import argparse
import json
import os
import subprocess
import sys
import time

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.connection import NoConnectException
except ImportError:
    print("O módulo uno do LibreOffice (pacote python3-uno) não está instalado para " + sys.executable,
          file=sys.stderr)
    sys.exit(1)


def propriedade(nome, valor):
    p = PropertyValue()
    p.Name = nome
    p.Value = valor
    return p


def conecta(args):
    """The desktop of the office listening on our pipe; starts the office when none listens yet."""
    local = uno.getComponentContext()
    resolvedor = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % args.canal
    iniciado = None
    prazo = time.monotonic() + args.espera
    while True:
        try:
            ctx = resolvedor.resolve(url)
            return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        except NoConnectException:
            if iniciado is None:
                comando = [args.office, "--accept=pipe,name=%s;urp;" % args.canal, "--norestore", "--nologo",
                           "--nodefault", "--nofirststartwizard"]
                if args.oculto:
                    comando.append("--headless")
                if args.perfil:
                    comando.append("-env:UserInstallation=" + args.perfil)
                # A session of its own: the office outlives this script and keeps the workbook open.
                try:
                    iniciado = subprocess.Popen(comando, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                                stderr=subprocess.DEVNULL, start_new_session=True)
                except OSError as e:
                    raise RuntimeError("O LibreOffice não foi encontrado (%s): %s" % (args.office, e.strerror))
            elif iniciado.poll() is not None and iniciado.returncode != 0:
                raise RuntimeError("O LibreOffice terminou sem abrir (código %d)" % iniciado.returncode)
            if time.monotonic() > prazo:
                raise RuntimeError("O LibreOffice não respondeu em %d segundos" % args.espera)
            time.sleep(0.25)


def preenche(desktop, arquivo, pedido, oculto):
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(arquivo), "_blank", 0,
                                       (propriedade("Hidden", oculto),))
    if doc is None:
        raise RuntimeError("O arquivo não pôde ser aberto como planilha: " + arquivo)
    if not doc.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
        doc.close(True)
        raise RuntimeError("O arquivo não é uma planilha: " + arquivo)
    folhas = [f for f in pedido["folhas"] if f["valores"]]
    # Every sheet that gets names must be there before the first name is written.
    for f in folhas:
        if not doc.Sheets.hasByName(f["nome"]):
            raise RuntimeError("A planilha não tem a pasta \"%s\": %s" % (f["nome"], arquivo))
    controlador = doc.CurrentController
    for f in folhas:
        folha = doc.Sheets.getByName(f["nome"])
        if controlador is not None:
            controlador.setActiveSheet(folha)
        for i, valor in enumerate(f["valores"]):
            folha.getCellRangeByName("%s%d" % (f["coluna"], f["linha"] + i)).setString(valor)
    if not oculto and controlador is not None:
        janela = controlador.Frame.ContainerWindow
        janela.setVisible(True)
        controlador.Frame.activate()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--office", default="soffice")
    p.add_argument("--canal", default="varoza_planilha")
    p.add_argument("--perfil", default="")
    p.add_argument("--oculto", action="store_true")
    p.add_argument("--espera", type=int, default=60)
    args = p.parse_args()
    try:
        pedido = json.load(sys.stdin)
        arquivo = os.path.abspath(pedido["arquivo"])
        if not os.path.isfile(arquivo):
            raise RuntimeError("Arquivo não encontrado: " + arquivo)
        preenche(conecta(args), arquivo, pedido, args.oculto)
    except Exception as e:  # the program shows the reason to the user
        texto = getattr(e, "Message", "") or str(e) or type(e).__name__
        print(" ".join(texto.split()), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
