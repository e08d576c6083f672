// Kind 4, revenue identifiers: one current account per entity, account and economic classification of the
// revenue (the journal's revenue code placed through the revenue chart). Before its steps the kind rewrites
// the revenue codes of the journal up to the end of the period that still carry separators or more than nine
// characters into their first eight digits, under the journal lock.
#include "common/Funcoes.h"
#include "common/LogGeracao.h"
#include "database/TDM.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/Mensais.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

const std::string kPrefixo = "(4)IDENTIFICADORRECEITAS - ERRO: ";

// The journal's codes written with separators ("4.1.1.2.01.01") or longer than nine characters become their
// first eight digits. Every entity and entry kind, up to the period's last day; later entries keep theirs
// until a run of their month. Rows the database refuses go to the data module's message, one each; the
// others are written.
void NormalizaCodigos(ContextoContasCorrentes& ctx) {
    if (ctx.SEM_CODIGOS_SEPARADOS) return;  // the run's pass over the journal found none to cut
    data::DataSet& q = ctx.dm.QrAux;
    q.Close();
    q.ClearParams();
    q.SetCommandText(
        "SELECT * FROM CONDIA_TCE WHERE CONDIA_TCE.DATAE < :FIM AND "
        "(CONDIA_TCE.CODRE LIKE '%.%' OR CHAR_LENGTH(CONDIA_TCE.CODRE) >= 10)");
    q.SetParam("FIM", TEXTO_DATA_SQL(DIA_SEGUINTE(ctx.DATA_FINAL)));
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return;  // nothing to write: the lock is not touched
    }
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q["CODRE"] = fb::Value{SO_NUMEROS(q["CODRE"].AsString()).substr(0, 8)};
        q.Post();
    }
    ctx.m.ALTERA_DIARIO([&] { q.ApplyUpdates(-1); });
    q.Close();
}

std::string Classificacao(const LinhaCC& nova) {
    return "CLASSIFICAÇÃO: " + nova.Texto("CLASSIFICACAO") + ", " + CONTA_ENTIDADE(nova);
}

TipoContaCorrente Descreve() {
    TipoContaCorrente t;
    t.Nomeia(4, "(4)IdentificadorReceitas", "ERRO TAG: (4)IDENTIFICADORRECEITAS ",
             "ERRO TAG: (4)IDENTIFICADORRECEITAS ",
             "IDENTIFICADORRECEITAS(4): ERRO AO GRAVAR A TABELA DE IDENTIFICADOR DE RECEITAS "
             "(ADP_CCR_IDENTRECEITA)!");
    t.antes = NormalizaCodigos;

    t.chave = [](const ContextoContasCorrentes&) {
        return std::vector<ColunaChave>{{"CONDIA_TCE.BALCO", "BALCO"},
                                        {"SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)", "CODRE"}};
    };
    t.ordem = {"UG", "BALCO", "CODRE"};

    t.obrigatorios = [](const ContextoContasCorrentes&) {
        return std::vector<CampoObrigatorio>{
            {"CONDIA_TCE.CODRE", "CODRE", "**Campo Código da Receita (CODRE) não pode ser vazio"},
            CAMPO_BALCO,
            CAMPO_UG};
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; RECEITA: " + g.Texto("CODRE");
    };

    t.colunas = {"CLASSIFICACAO"};
    t.proprias = [](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        std::string c = g.Texto("CODRE");
        if (!ctx.DEVOLVE_CODRE(c) && relata) {
            ctx.log.Erro(kPrefixo + "FICHA DA RECEITA - CODIGO DE RECEITA " + c + " INVÁLIDO PARA AUDESP");
            ctx.ERRO_CC = true;
        }
        return std::vector<fb::Value>{c};
    };

    t.diferenca = [](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return INICIO_DIFERENCA("IDENTIFICADORRECEITAS(4)", nova, anterior) +
               "PARA A RECEITA >= " + Classificacao(nova) + "!";
    };
    t.naoEncontrado = [](const LinhaCC& nova, const std::string&) {
        return "IDENTIFICADORRECEITAS(4): RECEITA >=  " + Classificacao(nova) + FIM_NAO_ENCONTRADO(nova);
    };

    t.registro = [](const TXMLNode& no, const LinhaCC& l) {
        mensal::TXMLCC_IdentificadorReceitas_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.ClassificacaoEconomicaReceita(l.Texto("CLASSIFICACAO"));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& IDENTIFICADOR_RECEITAS() {
    static const TipoContaCorrente t = Descreve();
    return t;
}
