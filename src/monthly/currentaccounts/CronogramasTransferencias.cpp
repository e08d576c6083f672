// Kinds 33 and 34, the schedules of financial and of pension transfers: one current account per entity,
// granting and receiving body, source of funds, application code, month of the schedule and account; kind 34
// also by the contribution code and by whether the transfer belongs to the exercise (EXERC_COMPET).
//
// Kind 34 follows the run's application-code option: off, the code is neither part of its key nor stored, and
// the comparison with earlier months leaves it out. It has no check of zero accounts.
//
// Kind 34 reads ANO_DOC to tell the exercise's transfers ("00") from earlier exercises' ("01"). Groups of one
// key that differ only in ANO_DOC are one current account: one row and one record, whose opening balance is
// the sum of theirs (two earlier exercises give one "01" row, not two rows of the same key).
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"
#include "platform/data/Values.h"

namespace {

std::string Apara(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

struct Cronograma {
    int numero;
    const char* nomeLog;
    const char* tag;
    const char* prefixo;
    const char* rotulo;     // the comparison's messages
    const char* chave;      // the comparison's text before the granting body
    const char* colunaMes;  // MESCROTRANFIN, MESCROTRANPREV
    const char* mesVazio;   // the row message of a blank month
    const char* erroGravacao;
    bool previdencia;  // kind 34
};

const Cronograma kCronogramas[] = {
    {33, "(33)CronogramaTransferenciasFinanceiras", "ERRO TAG: (33)CRONOGRAMATRANSFERENCIASFINANCEIRAS",
     "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ", "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33)",
     "CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: ", "MESCROTRANFIN",
     "(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO",
     "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE TRANSF. FINANCEIRA "
     "(ADP_CCR_CROTRANFIN)!",
     false},
    {34, "(34)CronogramaTransferenciasPrevidenciarias", "ERRO TAG: (34)CRONOGRAMATRANSFERENCIAPREVIDENCIARIA",
     "(34)CRONOGRAMATRANSFPREV  - ERRO: ", "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34)",
     "CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: ", "MESCROTRANPREV",
     "(34)CRONOGRAMATRANSFPREV  - ERRO: CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!",
     "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE TRANSF. "
     "PREVID.(ADP_CCR_CROTRANPREV)!",
     true},
};

// "01" for a transfer of an earlier exercise (ANO_DOC not the exercise), "00" otherwise (no ANO_DOC too).
std::string ExercicioCompetencia(const ContextoContasCorrentes& ctx, const LinhaCC& g) {
    std::string ano = Apara(g.Texto("ANO_DOC")), exercicio = Apara(ctx.MEXER);
    if (ano.empty()) return "00";
    if (E_NUMERICO(ano) && E_NUMERICO(exercicio) && ano.size() <= 9 && exercicio.size() <= 9)
        return std::stol(ano) == std::stol(exercicio) ? "00" : "01";
    return ano == exercicio ? "00" : "01";
}

// comCodigo: the application code is part of the key, the stored row and the record (kind 33 always, kind 34
// with the run's option on).
TipoContaCorrente Descreve(const Cronograma& k, bool comCodigo) {
    TipoContaCorrente t;
    t.Nomeia(k.numero, k.nomeLog, k.tag, std::string(k.tag) + " ", k.erroGravacao);
    t.cancelamento = CancelamentoCC::Pergunta;
    t.semDetalhe = k.previdencia;

    const Cronograma* kind = &k;
    t.chave = [kind, comCodigo](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c;
        if (comCodigo) c = CHAVE_VINCULO_OPCAO();
        c.insert(c.end(), {{"CONDIA_TCE.FONGRUPO", "FONGRUPO"},
                           {"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR"},
                           {"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR"},
                           {"CONDIA_TCE.MES", "MES"}});
        if (kind->previdencia) {
            c.push_back({"COALESCE(CONDIA_TCE.CODCONTRIBUICAO, '04')", "CODCONTRIBUICAO"});
            c.push_back({"CONDIA_TCE.ANO_DOC", "ANO_DOC"});
        }
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The order of the grouping: the same rows in the same order in every run.
    t.ordem = {"UG"};
    if (comCodigo) t.ordem.insert(t.ordem.end(), {"VINGRUPO", "VINCODIGO"});
    t.ordem.insert(t.ordem.end(), {"FONGRUPO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES"});
    if (k.previdencia) t.ordem.insert(t.ordem.end(), {"CODCONTRIBUICAO", "ANO_DOC"});
    t.ordem.push_back("BALCO");

    t.obrigatorios = [kind, comCodigo](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c = {{"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR",
                                            "**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio"},
                                           {"CONDIA_TCE.ORGAORECEBEDOR", "ORGAORECEBEDOR",
                                            "**Campo Orgão Recebedor (ORGAORECEBEDOR) não pode ser vazio"}};
        // The application code brings no entry into the list; it is reported on the entries listed.
        if (comCodigo)
            for (const CampoObrigatorio& v : CAMPOS_VINCULO(false)) c.push_back(v);
        c.push_back(CAMPO_FONGRUPO);
        c.push_back({"CONDIA_TCE.MES", "MES", "**Campo Mês de Referência (MES) não pode ser vazio"});
        if (kind->previdencia)
            c.push_back(
                {"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano de Referência (ANO_DOC) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    t.linhaDetalhe = [](const LinhaCC& g) {
        return "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; ORGÃO CONCESSOR: " + g.Texto("ORGAOCONCESSOR") +
               "; ORGÃO RECEBEDOR: " + g.Texto("ORGAORECEBEDOR") + "; MÊS: " + g.Texto("MES") +
               "; FONTE: " + g.Texto("FONGRUPO") + "; VINCULO: " + g.Texto("VINGRUPO") + "." +
               g.Texto("VINCODIGO");
    };

    t.colunas = {"ORGAOCONCESSOR", "ORGAORECEBEDOR", "FONTERECURSOS"};
    if (comCodigo) t.colunas.push_back("CODIGOAPLICACAO");
    t.colunas.push_back(k.colunaMes);
    if (k.previdencia) t.colunas.insert(t.colunas.end(), {"CODIGOCONTRIBUICAO", "EXERCICIOCOMPETENCIA"});

    t.proprias = [kind, comCodigo](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        const std::string prefixo = kind->prefixo;
        std::vector<fb::Value> v;
        auto corpo = [&](const char* coluna) {
            return CODIGO_INTEIRO_CC(ctx, g, relata, coluna, CAMPO_VAZIO(prefixo, coluna), prefixo);
        };
        v.push_back(corpo("ORGAOCONCESSOR"));
        v.push_back(corpo("ORGAORECEBEDOR"));
        v.push_back(
            INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "FONGRUPO", CAMPO_VAZIO(prefixo, "FONGRUPO"), prefixo));
        // "999999" and "000000" (a NULL group and split read as "000") give no application code, unchecked.
        if (comCodigo) {
            RegraCodigoAplicacao codigo;
            codigo.prefixo = prefixo;
            codigo.isentos = true;
            v.push_back(CODIGO_APLICACAO_CC(ctx, g, relata, codigo));
        }
        fb::Value contribuicao, competencia;
        if (kind->previdencia) {
            contribuicao = CODIGO_INTEIRO_CC(ctx, g, relata, "CODCONTRIBUICAO",
                                             CAMPO_VAZIO(prefixo, "CODCONTRIBUICAO"), prefixo);
            competencia = ExercicioCompetencia(ctx, g);
        }
        // The schedule's month, two digits as the table keeps it ("3" and "03" are one month).
        v.push_back(INTEIRO_DOIS_DIGITOS_CC(ctx, g, relata, "MES", kind->mesVazio, prefixo));
        if (kind->previdencia) {
            v.push_back(contribuicao);
            v.push_back(competencia);
        }
        return v;
    };

    auto chave = [kind, comCodigo](const LinhaCC& nova) {
        std::string s = kind->chave + nova.Texto("ORGAOCONCESSOR") +
                        ", ORGÃO RECEBEDOR: " + nova.Texto("ORGAORECEBEDOR") + ", ";
        if (comCodigo) s += "CÓDIGO DE APLICAÇÃO: " + nova.Texto("CODIGOAPLICACAO") + ", ";
        std::string mes = nova.Vazio(kind->colunaMes) ? "" : std::to_string(nova.Inteiro(kind->colunaMes));
        s += "FONTE DE RECURSO: " + nova.Texto("FONTERECURSOS") + ", MÊS REF.: " + mes;
        if (kind->previdencia) s += ", EXERCICIO COMPETENCIA : " + nova.Texto("EXERCICIOCOMPETENCIA");
        return s;
    };
    const std::string rotulo = k.rotulo;
    COMPARACAO_PADRAO(t, rotulo, chave);

    t.registro = [kind, comCodigo](const TXMLNode& no, const LinhaCC& l) {
        // Both records declare the same children up to Mes, kind 34 with two more before it.
        mensal::TXMLCC_CronogramaTransferenciasPrevidenciarias_t r(no);
        r.Entidade(l.Inteiro("ENTIDADE_AUDESP"));
        r.OrgaoConcessor(l.Inteiro("ORGAOCONCESSOR"));
        r.OrgaoRecebedor(l.Inteiro("ORGAORECEBEDOR"));
        r.FonteRecursos(l.Texto("FONTERECURSOS"));
        if (comCodigo && !l.Vazio("CODIGOAPLICACAO")) r.CodigoAplicacao(l.Texto("CODIGOAPLICACAO"));
        if (kind->previdencia) {
            r.CodigoContribuicao(l.Inteiro("CODIGOCONTRIBUICAO"));
            r.ExercicioCompetencia(l.Texto("EXERCICIOCOMPETENCIA"));
        }
        r.Mes(l.Inteiro(kind->colunaMes));
    };
    return t;
}

}  // namespace

const TipoContaCorrente& CRONOGRAMA_TRANSFERENCIAS_FINANCEIRAS() {
    static const TipoContaCorrente t = Descreve(kCronogramas[0], true);
    return t;
}

const TipoContaCorrente& CRONOGRAMA_TRANSFERENCIAS_PREVIDENCIARIAS() {
    static const TipoContaCorrente comCodigo = Descreve(kCronogramas[1], true);
    static const TipoContaCorrente semCodigo = Descreve(kCronogramas[1], false);
    static const TipoContaCorrente t = [] {
        TipoContaCorrente c = comCodigo;
        c.conforme = [](const ContextoContasCorrentes& ctx) -> const TipoContaCorrente& {
            return OPCAO_VINCULO(ctx, OpcaoVinculo::VINC_AUDESP) ? comCodigo : semCodigo;
        };
        return c;
    }();
    return t;
}
