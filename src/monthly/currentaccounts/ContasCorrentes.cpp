#include "monthly/currentaccounts/ContasCorrentes.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "common/LogGeracao.h"
#include "common/SalvaXml.h"
#include "database/TDM.h"
#include "model/monthly/Documentos.h"
#include "monthly/BalanceteAUDESP.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/GeradorContaCorrente.h"
#include "platform/data/Values.h"
#include "platform/ui/UserInterface.h"

using fb::Value;

namespace {

const char* ATENCAO = "Atenção";

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The budget control accounts the final closing leaves out of every kind.
const std::vector<std::string> kContasForaDoEncerramento = {"191", "192", "19311", "19312", "1931301", "196",
                                                            "291", "292", "29311", "29312", "2931301", "296"};

// The journal's entries of the package's entity: the chosen one, or every entity of its AUDESP code.
CONDICAO_SQL CondicaoEntidade(const Mensais& m) {
    if (!m.GERA_CODIGO_AUDESP)
        return {" AND CONDIA_TCE.UG = :CC_EMP ", {{"CC_EMP", Apara(m.EMPRESA_SELECIONADA)}}};
    // An entity without a code groups nothing.
    if (Apara(m.CODAUDESP).empty()) return {" AND 1 = 0 ", {}};
    return {
        " AND EXISTS (SELECT 1 FROM TABEMPRESA CC_E WHERE CC_E.EMPRESA = CONDIA_TCE.UG AND CC_E.CODAUDESP = "
        ":CC_COD) ",
        {{"CC_COD", Apara(m.CODAUDESP)}}};
}

std::string Hoje() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm d{};
    localtime_r(&t, &d);
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
    return b;
}

// A kind this program does not generate yet: its row in the log, with findings.
void NaoGerado(LogGeracao& log, int tipo, std::string_view elemento) {
    std::string nome = "(" + std::to_string(tipo) + ")" + std::string(elemento);
    log.ProgressoSecao(0);
    log.Insere(nome);
    log.Imagem(IMAGEM_ERRO);
    log.Erro(
        "A conta corrente " + nome +
        " não foi gerada: o gerador deste tipo de conta corrente ainda não está disponível nesta versão do "
        "sistema!");
}

}  // namespace

void ContasCorrentes::VER_ERRO(Mensais& m, const std::string& E) {
    size_t p = E.find("Field");
    std::string tabela = p == std::string::npos ? "" : E.substr(0, p);
    tabela = tabela.size() >= 2 ? tabela.substr(0, tabela.size() - 2) : "";
    std::string campo;
    if (p != std::string::npos && p + 6 < E.size()) {
        std::string resto = E.substr(p + 7);  // after "Field " and its opening apostrophe
        campo = resto.substr(0, resto.find('\''));
    }
    TDM& dm = m.DM();
    dm.UI().Box(
        "ERRO DE ESTRUTURA",
        "O Campo \"" + campo + "\" não foi encontrado na tabela " + tabela + "!! \r" +
            "Atualize a estrutura dos arquivos!!!\r" +
            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r" +
            "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"VORLIS\" "
            "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"" +
            dm.SITE_DOWNLOAD() + "\" - \"Downloads\".",
        ui::Icon::Information);
    m.Log().Erro("ERRO: " + E);
}

bool ContasCorrentes::contasCorrentes(Mensais& m) {
    TDM& dm = m.DM();
    LogGeracao& log = m.Log();
    ui::UserInterface& tela = dm.UI();
    ContextoContasCorrentes ctx(m);

    // --- preparation
    // -----------------------------------------------------------------------------------------
    dm.QrCliente.Close();
    dm.QrCliente.Open();
    if (dm.QrCliente.IsEmpty()) return false;
    ctx.MEXER = Apara(dm.QrCliente["MEXER"].AsString());
    const int ano = static_cast<int>(data::ToInteger(Value(ctx.MEXER)));
    auto opcao = [&](const char* coluna) {
        if (ano >= 2010) return Apara(dm.QrCliente[coluna].AsString()) == "S";
        return ano >= 2008;
    };
    ctx.VINC_AUDESP = opcao("VINC_AUDESP");
    ctx.VINC_CRODES_AUDESP = opcao("VINC_CRODES_AUDESP");
    ctx.VINC_PREVRECORC_AUDESP = opcao("VINC_PREVRECORC_AUDESP");

    if (ctx.mes < 1 || ctx.mes > 14) {
        tela.Box(ATENCAO, "Informe o mês de referência!", ui::Icon::Warning);
        return false;
    }

    ctx.ENTIDADE = CondicaoEntidade(m);
    CONDICAO_SQL conta;
    // The entry kind compared as a number, whatever the suite keeps.
    const std::string ie = dm.Colunas.INTEIRO("CONDIA_TCE", "IE", "CONDIA_TCE.IE");
    if (ctx.mes <= 12) {
        ctx.DATA_INICIAL = {ano, ctx.mes, ctx.mes == 1 ? 2 : 1};
        ctx.DATA_FINAL = {ano, ctx.mes, ULTIMO_DIA_MES(ctx.mes, ano)};
        ctx.INICIO_VERIFICACAO = ctx.DATA_INICIAL;
        ctx.FIM_VERIFICACAO = ctx.DATA_FINAL;
        ctx.FILTRO_IE_ANTERIOR = {" AND " + ie + " < 32 ", {}};
        ctx.FILTRO_IE_PERIODO = {" AND " + ie + " < 32 ", {}};
    } else {
        // The closing date of the entity's final-closing entries, by the trial balance's own rule.
        std::map<std::string, Value> p;
        PARAMETROS_CONDICAO(ctx.ENTIDADE, p);
        std::optional<fb::Date> d = BalanceteAUDESP::DATA_ENCERRAMENTO(dm, ctx.ENTIDADE.texto, p);
        if (!d) {
            const std::string texto =
                "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o "
                "balancete!";
            // Without the closing entries there is no file: the run must not end as if it had been written.
            log.Erro(texto);
            tela.Box(ATENCAO, texto, ui::Icon::Warning);
            return false;
        }
        fb::Date fecho = *d;
        ctx.DATA_FINAL = fecho;
        ctx.DATA_INICIAL = DIA_SEGUINTE(fecho);
        // The closing entries lie on the closing date: that is the day the completeness check looks at.
        ctx.INICIO_VERIFICACAO = ctx.FIM_VERIFICACAO = fecho;
        if (ctx.mes == 13) {
            ctx.FILTRO_IE_ANTERIOR = {" AND " + ie + " < 32 ", {}};
            ctx.FILTRO_IE_PERIODO = {" AND (" + ie + " >= 32 AND " + ie + " <= 33) ", {}};
        } else {
            ctx.FILTRO_IE_ANTERIOR = {" AND " + ie + " <= 33 ", {}};
            ctx.FILTRO_IE_PERIODO = {" AND (" + ie + " <= 34) ", {}};
            ctx.CONTAS_FORA = kContasForaDoEncerramento;
            for (const std::string& prefixo : kContasForaDoEncerramento)
                conta.texto += " AND NOT CONDIA_TCE.BALCO LIKE '" + prefixo + "%'";
            conta.texto += " ";
        }
    }
    const std::string ini = TEXTO_DATA_SQL(ctx.DATA_INICIAL),
                      fim = TEXTO_DATA_SQL(DIA_SEGUINTE(ctx.DATA_FINAL));
    if (ctx.mes == 1 || ctx.mes >= 13)
        // No lower bound: January's opening entries of the 1st and, in the closing months, the whole
        // exercise.
        ctx.FILTRO_PERIODO = {" AND CONDIA_TCE.DATAE < :CC_FIM ", {{"CC_FIM", fim}}};
    else
        ctx.FILTRO_PERIODO = {" AND CONDIA_TCE.DATAE >= :CC_INI AND CONDIA_TCE.DATAE < :CC_FIM ",
                              {{"CC_INI", ini}, {"CC_FIM", fim}}};
    m.FILTRO_CONTA = conta;
    const std::string tipos = " AND " + ie +
                              (ctx.mes == 13   ? " IN (32, 33) "
                               : ctx.mes == 14 ? " IN (34) "
                                               : " NOT IN (32, 33, 34) ");
    m.FILTRO_VERIFIC = CONDICAO_SQL{tipos, {}} + ctx.ENTIDADE;
    m.FILTRO_DETALHAMENTO =
        m.FILTRO_DETALHAMENTO + ctx.ENTIDADE + CONDICAO_SQL{"AND " + ie + " <= 33 ", {}};

    // The file: the older names of the same file go first.
    const std::string pacote = m.TextoPacote(), textoMes = m.TextoMes();
    for (const std::string& velho : {pacote + "_CONTASCORRENTES_" + ctx.MEXER + "_A" + textoMes + ".XML",
                                     pacote + "_" + ctx.MEXER + "_" + textoMes + "_CONTAS-CORRENTES_A.XML"}) {
        std::error_code ec;
        std::filesystem::remove(m.DIRETORIO_XML + velho, ec);
    }
    const std::string arquivo =
        pacote + "_" + ctx.MEXER + "_" + ctx.MM + "_" + textoMes + "_CONTAS-CORRENTES_A.XML";
    log.ArquivoAtual(arquivo);
    log.ProcessaMensagens();
    log.ProgressoSecao(1);

    bool gravado = false;
    try {
        // --- the journal as the kinds need it
        // ----------------------------------------------------------------
        // Entries of the old application code take the new one; entries without a registered source take
        // source 1 (without a source 1 they are left as they are: they would lose their source for nothing).
        // Whether any entry needs a fix is asked in the one pass over the journal that also reads its revenue
        // codes for CORRIGE_CODRE: the journal is scanned once, and changed, under its lock, only when an
        // entry needs it.
        {
            Value fonte = dm.Conexao.Scalar(
                "SELECT FIRST 1 FONGRUPO FROM FONGRUPO WHERE CAST(FONGRUPO AS INTEGER) = 1 ORDER BY "
                "FONGRUPO");
            const std::string antigo = "(CONDIA_TCE.VINGRUPO = '001' AND CONDIA_TCE.VINCODIGO = '001')";
            std::map<std::string, Value> p;
            std::string semFonte, alteracao;
            if (fb::IsNull(fonte)) {
                alteracao = "UPDATE CONDIA_TCE SET VINGRUPO = '110', VINCODIGO = '000' WHERE " + antigo;
            } else {
                // The registered sources as bound values (there are a few dozen): a list is tested on every
                // entry much faster than a query of the table.
                p["G"] = fonte;
                std::string lista;
                data::DataSet fontes("", &dm.Conexao);
                fontes.SetCommandText("SELECT FONGRUPO FROM FONGRUPO");
                fontes.Open();
                for (fontes.First(); !fontes.Eof(); fontes.Next()) {
                    std::string nome = "F" + std::to_string(p.size());
                    p[nome] = fontes["FONGRUPO"].AsValue();
                    lista += (lista.empty() ? ":" : ", :") + nome;
                }
                fontes.Close();
                semFonte = p.size() <= 1000
                               ? "(CONDIA_TCE.FONGRUPO IS NULL OR CONDIA_TCE.FONGRUPO NOT IN (" + lista + "))"
                               : "(CONDIA_TCE.FONGRUPO IS NULL OR NOT EXISTS (SELECT 1 FROM FONGRUPO F WHERE "
                                 "F.FONGRUPO = CONDIA_TCE.FONGRUPO))";
                alteracao = "UPDATE CONDIA_TCE SET VINGRUPO = CASE WHEN " + antigo +
                            " THEN '110' ELSE VINGRUPO END, VINCODIGO = CASE WHEN " + antigo +
                            " THEN '000' ELSE VINCODIGO END, FONGRUPO = CASE WHEN " + semFonte +
                            " THEN :G ELSE FONGRUPO END WHERE " + antigo + " OR " + semFonte;
            }
            const std::string corrige = semFonte.empty() ? antigo : "(" + antigo + " OR " + semFonte + ")";
            const std::string receita = "(CONDIA_TCE.CODRE NOT LIKE '9%' AND CONDIA_TCE.CODRE IS NOT NULL)";
            // The same pass tells whether an entry up to the period's end keeps a code with separators or
            // of ten characters or more, which the revenue kind cuts to its digits: without one that kind
            // has no scan of its own to make. The code is tested first: most entries have none.
            const std::string separadores =
                "((CONDIA_TCE.CODRE LIKE '%.%' OR CHAR_LENGTH(CONDIA_TCE.CODRE) >= 10) AND "
                "CONDIA_TCE.DATAE < :CC_NFIM)";
            // One group per revenue code, in the order (and with the code) the distinct codes come in, and
            // one of entries without a code of their own that only need a fix or the cut.
            data::DataSet q("", &dm.Conexao);
            q.SetCommandText("SELECT CASE WHEN " + receita +
                             " THEN CONDIA_TCE.CODRE END AS CODRE, MAX(CASE WHEN " + corrige +
                             " THEN 1 ELSE 0 END) AS CORRIGE, MAX(CASE WHEN " + separadores +
                             " THEN 1 ELSE 0 END) AS SEPARADORES FROM CONDIA_TCE WHERE (CONDIA_TCE.CODRE IS "
                             "NOT NULL AND (CONDIA_TCE.CODRE NOT LIKE '9%' OR " +
                             separadores + ")) OR " + corrige + " GROUP BY 1");
            for (const auto& [nome, valor] : p)
                if (nome != "G") q.SetParam(nome, valor);
            // Bound as the revenue kind binds it: the same text of the day after the period's end.
            q.SetParam("CC_NFIM", fim);
            q.Open();
            std::vector<std::string> codigos;
            bool alterar = false, separados = false;
            for (q.First(); !q.Eof(); q.Next()) {
                if (!q["CODRE"].IsNull()) codigos.push_back(q["CODRE"].AsString());
                alterar = alterar || q["CORRIGE"].AsInteger() != 0;
                separados = separados || q["SEPARADORES"].AsInteger() != 0;
            }
            q.Close();
            if (alterar) m.ALTERA_DIARIO([&] { dm.Conexao.Execute(alteracao, p); });
            ctx.CODRES_DO_DIARIO = std::move(codigos);
            ctx.SEM_CODIGOS_SEPARADOS = !separados;
        }
        if (!ctx.VERIFICA_ROTINA_DIARIO()) return false;

        // --- the document
        // --------------------------------------------------------------------------------------
        log.Insere("Descritor");
        TXMLDocument doc;
        mensal::TXMLDetalheMovimentoMensal_t raiz =
            mensal::CRIA_CONTAS_CORRENTES(doc, dm.BASE_NAMESPACE(), ano, ctx.mes);
        mensal::TXMLDescritorContabil_t d = raiz.Descritor();
        d.AnoExercicio(ctx.MEXER);
        d.TipoDocumento(pacote + (ctx.mes == 13   ? "-ENCERRAMENTO-13-CONTA-CORRENTE"
                                  : ctx.mes == 14 ? "-ENCERRAMENTO-14-CONTA-CORRENTE"
                                                  : "-CONTA-CORRENTE"));
        d.Entidade(data::ToInteger(Value(Apara(m.CODIGO_ENTIDADE_AUDESP))));
        d.Municipio(m.CODIGO_SIAFI);
        d.DataCriacaoXML(Hoje());
        d.MesExercicio(ctx.mes);
        log.CompletaSecao();
        log.Imagem(IMAGEM_GERADO);

        // --- the switches of the kinds
        // -------------------------------------------------------------------------
        dm.QrCliente.Close();
        dm.QrCliente.Open();
        const std::string considera = Apara(dm.QrCliente["CONSIDERA_ANOANT"].AsString());
        const bool semXml = !Apara(dm.QrCliente["SEMXML"].AsString()).empty();
        m.verificasaldo = !(ctx.mes == 1 && (semXml || considera == "N"));
        if (ctx.mes >= 10) dm.Conexao.Execute("UPDATE CADCLI SET SEMXML = NULL");
        try {
            m.CONVERSAO_DIARIO = Apara(dm.QrCliente["CONVERSAO_DIARIO"].AsString()) == "S";
        } catch (const std::exception& e) {
            m.CONVERSAO_DIARIO = false;
            tela.Box(ATENCAO, e.what(), ui::Icon::Warning);
            throw;
        }

        ctx.LISTA_CC = raiz.ContasCorrentes().Add();
        ctx.CORRIGE_CODRE();
        if (ctx.CANCELA()) return false;

        // --- the kinds, in kind order
        // ----------------------------------------------------------------------------
        for (const mensal::TTipoContaCorrente& k : mensal::TIPOS_CONTA_CORRENTE()) {
            const TipoContaCorrente* tipo = TIPO_CONTA_CORRENTE(k.tipo);
            if (!tipo) {
                NaoGerado(log, k.tipo, k.elemento);
            } else if (GERA_CONTA_CORRENTE(ctx, *tipo) == FimContaCorrente::Falhou) {
                return false;
            }
            if (ctx.CANCELA()) return false;
        }

        // --- the file
        // ----------------------------------------------------------------------------------------------
        const std::string sufixo = ctx.mes == 13 ? "_13" : ctx.mes == 14 ? "_14" : "";
        // The file's name carries no entity: another entity's file of the month may lie there.
        if (!CONFIRMA_SUBSTITUICAO(dm, log, m.DIRETORIO_XML + arquivo, std::to_string(d.Entidade()),
                                   d.TipoDocumento()))
            return false;
        try {
            SALVA_XML(dm, doc, m.DIRETORIO_XML + arquivo, sufixo);
        } catch (...) {
            tela.Box(ATENCAO,
                     "Verifique se o coletor audesp esteja sendo executado! Feche-o e tente novamente!",
                     ui::Icon::Warning);
            throw;
        }
        gravado = true;
    } catch (const data::Abort&) {
        return gravado;
    } catch (const std::exception& e) {
        std::string msg = e.what();
        if (msg.find("Field") != std::string::npos &&
            Maiusculas(msg).find("NOT FOUND") != std::string::npos) {
            VER_ERRO(m, msg);
        } else {
            log.Erro("ERRO: " + msg);
            tela.Box(ATENCAO, msg, ui::Icon::Warning);
        }
    }
    return gravado;
}
