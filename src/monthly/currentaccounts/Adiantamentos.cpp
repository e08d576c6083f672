// Kinds 19, 20 and 21, advances granted, used and returned: one current account per entity, budget entity
// (organ, budget unit, executing unit), commitment (number and year), creditor (type and number), date of the
// event and account; kind 19 also by the advance's application period. One design, three sets of texts.
#include "common/LogGeracao.h"
#include "model/monthly/ContasCorrentes.h"
#include "monthly/currentaccounts/RegrasContaCorrente.h"
#include "monthly/currentaccounts/TiposContaCorrente.h"

namespace {

// What differs between the three kinds. Descreve copies most of it into the descriptor, but the
// proprias lambda keeps a pointer to the entry, so an entry must live as long as the program.
struct Adiantamento {
    int numero;
    const char* nomeLog;
    const char* tag;
    const char* prefixo;          // the row messages: "(19)CONCESSÃOADIANTAMENTO - ERRO: "
    const char* prefixoUnidades;  // the budget and executing units' messages (kind 20 has two blanks)
    const char* rotulo;           // the comparison's messages: "CONCESSAOADIANTAMENTO(19)"
    const char* rotuloData;       // ", DATA DE PAGAMENTO: "
    const char* dataDiario;       // the step-1 line's label of DATA_XML
    const char* colunaData;       // DATAPAGAMENTO, DATAPRESTACAOCONTAS, DATADEVOLUCAO
    const char* erroGravacao;
    bool periodo;             // the application period is part of the key (kind 19)
    bool credorNoDetalhe;     // the zero-account line shows the creditor (kinds 19 and 21)
    bool saldoNaoEncontrado;  // the "not found" line ends with the amount (kinds 19 and 20)
    // Writes the event's date. A plain function pointer is enough because the lambdas below
    // capture nothing; each wraps the node in its own kind's record type, whose date child has its
    // own name.
    void (*data)(const TXMLNode&, const std::string&);
};

// Filled by position, so a field added in the middle of the struct must be added at the same place
// in all three entries. The order of the entries matters too: the functions at the end pick them
// by index.
const Adiantamento kAdiantamentos[] = {
    {19, "(19)ConcessaoAdiantamento", "ERRO TAG: (19)CONCESSAOADIANTAMENTO",
     "(19)CONCESSÃOADIANTAMENTO - ERRO: ", "(19)CONCESSÃOADIANTAMENTO - ERRO: ", "CONCESSAOADIANTAMENTO(19)",
     ", DATA DE PAGAMENTO: ", "Data da Concessão", "DATAPAGAMENTO",
     "CONCESSAOADIANTAMENTO(19): ERRO AO GRAVAR A TABELA DE CONCESSÃO DE ADIANTAMENTO "
     "(ADP_CCR_CONCADIANTAMENTO)!",
     true, true, true,
     [](const TXMLNode& no, const std::string& d) {
         mensal::TXMLCC_ConcessaoAdiantamentos_t(no).DataPagamento(d);
     }},
    {20, "(20)UtilizadoAdiantamento", "ERRO TAG: (20)ADIANTAMENTOUTILIZADO",
     "(20)ADIANTAMENTOUTILIZADO - ERRO: ", "(20)ADIANTAMENTOUTILIZADO  - ERRO: ", "ADIANTAMENTOUTILIZADO(20)",
     ", DATA DA PRESTAÇÃO: ", "Data da Prestação", "DATAPRESTACAOCONTAS",
     "ADIANTAMENTOUTILIZADO(20): ERRO AO GRAVAR A TABELA DE ADIANTAMENTO UTILIZADO "
     "(ADP_CCR_UTILADIANTAMENTO)!",
     false, false, true,
     [](const TXMLNode& no, const std::string& d) {
         mensal::TXMLCC_UtilizadoAdiantamentos_t(no).DataPrestacaoContas(d);
     }},
    {21, "(21)DevolucaoAdiantamentos", "ERRO TAG: (21)DEVOLUCAOADIANTAMENTO",
     "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ", "(21)DEVOLUÇÃOADIANTAMENTOS - ERRO: ",
     "DEVOLUCAOADIANTAMENTOS(21)", ", DATA DA DEVOLUÇÃO: ", "Data da Devolução", "DATADEVOLUCAO",
     "DEVOLUCAOADIANTAMENTOS(21): ERRO AO GRAVAR A TABELA DE DEVOLUÇÃO DE ADIANTAMENTOS "
     "(ADP_CCR_DEVOLADIANTAMENTO)!",
     false, true, false,
     [](const TXMLNode& no, const std::string& d) {
         mensal::TXMLCC_DevolucaoAdiantamentos_t(no).DataDevolucao(d);
     }},
};

// Turns one entry into the descriptor. The lambdas run long after this function has returned, so
// they capture copies of its locals and never references to them.
TipoContaCorrente Descreve(const Adiantamento& k) {
    TipoContaCorrente t;
    t.Nomeia(k.numero, k.nomeLog, k.tag, std::string(k.tag) + " ", k.erroGravacao);
    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    t.juntaEmpresa = true;

    const bool periodo = k.periodo;
    // The alias, the second text of each pair, is the name under which the later steps read the
    // grouped row. With the period in the key, two kind-19 advances alike in all but periods 1 and
    // 2 stay two current accounts; in kinds 20 and 21 they fall together.
    t.chave = [periodo](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c = {{"CONDIA_TCE.NDOC", "NDOC"}, {"CONDIA_TCE.ANO_DOC", "ANO_DOC"}};
        for (const ColunaChave& e : CHAVE_ENTIDADE_ORCAMENTARIA()) c.push_back(e);
        c.insert(c.end(), {{"CONDIA_TCE.FORN_TIPO", "FORN_TIPO"},
                           {"CONDIA_TCE.FORN_IDENT", "FORN_IDENT"},
                           {"CONDIA_TCE.DATA_XML", "DATA_XML"}});
        if (periodo) c.push_back({"CONDIA_TCE.AD_PERIODO", "AD_PERIODO"});
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // Follows the aliases of the key, so AD_PERIODO may come in only when the key has it. BALCO is
    // added after it to stay last.
    t.ordem = {"UG", "NDOC", "ANO_DOC", "ORGAO", "UO", "UE", "FORN_TIPO", "FORN_IDENT", "DATA_XML"};
    if (periodo) t.ordem.push_back("AD_PERIODO");
    t.ordem.push_back("BALCO");

    // The three kinds list the entries without an application period, although only kind 19 uses it.
    const std::string data = k.dataDiario;
    // The date's label goes into the message while the list is built: kind 20 reports "**Campo
    // Data da Prestação (DATA_XML) não pode ser vazio".
    t.obrigatorios = [data](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c = CAMPOS_ENTIDADE_ORCAMENTARIA();
        c.insert(c.end(),
                 {{"CONDIA_TCE.DATA_XML", "DATA_XML", "**Campo " + data + " (DATA_XML) não pode ser vazio"},
                  {"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"},
                  {"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"},
                  CAMPO_FORN_TIPO,
                  CAMPO_FORN_IDENT,
                  {"CONDIA_TCE.AD_PERIODO", "AD_PERIODO",
                   "**Campo Período do Adiantamento (AD_PERIODO) não pode ser vazio"},
                  CAMPO_BALCO,
                  CAMPO_UG});
        return c;
    };
    const bool credorNoDetalhe = k.credorNoDetalhe;
    // Reads the grouped journal row, hence the journal's names (NDOC, BALCO) and not the table's.
    // Period and creditor depend on separate switches: kind 19 shows both, kind 20 neither, kind
    // 21 the creditor only.
    t.linhaDetalhe = [periodo, credorNoDetalhe](const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; EMPENHO: " + g.Texto("NDOC") +
                        "; ANO: " + g.Texto("ANO_DOC") + "; ORGÃO.: " + g.Texto("ORGAO") +
                        "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE");
        if (periodo) s += "; PERIODO: " + g.Texto("AD_PERIODO");
        if (credorNoDetalhe)
            s += "; TIPO FORNEC: " + g.Texto("FORN_TIPO") + "; FORNEC.: " + g.Texto("FORN_IDENT");
        return s + "; DATA: " + g.Texto("DATA_XML");
    };

    const std::string colunaData = k.colunaData;
    // The order here is the order in which proprias returns its values; change both together. Kind
    // 19 has nine columns, with PERIODOAPLICACAO between ANOEMPENHO and the date, and the other
    // two kinds have eight.
    t.colunas = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO"};
    if (periodo) t.colunas.push_back("PERIODOAPLICACAO");
    t.colunas.insert(t.colunas.end(), {colunaData, "TIPOCREDOR", "NUMEROCREDOR"});
    // Points into kAdiantamentos, which has static storage, so the pointer stays good for as long
    // as the descriptor is used.
    const Adiantamento* kind = &k;
    // Computes the values of t.colunas from one grouped row. `relata` is handed to every reading
    // helper, together with the message for an empty field, so the same code serves passes with
    // and without reports.
    t.proprias = [kind](ContextoContasCorrentes& ctx, const LinhaCC& g, bool relata) {
        const std::string prefixo = kind->prefixo;
        // Captures by reference, which is sound only because it is used within this call and never
        // stored.
        auto texto = [&](const char* coluna) {
            return TEXTO_CC(ctx, g, relata, coluna, CAMPO_VAZIO(prefixo, coluna));
        };
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, prefixo, kind->prefixoUnidades);
        v.push_back(texto("NDOC"));
        v.push_back(texto("ANO_DOC"));
        // The kind-19 message names the period ADP_PERIODO.
        if (kind->periodo)
            v.push_back(CODIGO_INTEIRO_CC(ctx, g, relata, "AD_PERIODO", CAMPO_VAZIO(prefixo, "ADP_PERIODO"),
                                          prefixo));
        v.push_back(DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(prefixo, "DATA_XML")));
        // Kind 19 reads the creditor's number before its type, kinds 20 and 21 the type first.
        if (kind->periodo) {
            // Held in a variable because reading order and column order differ here: the number is
            // read first, so its message precedes the type's, yet it is stored second, as
            // TIPOCREDOR comes before NUMEROCREDOR in t.colunas.
            fb::Value numero = texto("FORN_IDENT");
            v.push_back(TIPO_CREDOR_CC(ctx, g, relata, prefixo));
            v.push_back(numero);
        } else {
            v.push_back(TIPO_CREDOR_CC(ctx, g, relata, prefixo));
            v.push_back(texto("FORN_IDENT"));
        }
        return v;
    };

    const std::string rotulo = k.rotulo, rotuloData = k.rotuloData;
    // Describes a row of the working table, so it uses the table's column names. Commitment 123 of
    // 2024 starts as "EMPENHO >= NUMERO: 123/2024, ORGÃO: ", and the date follows the executing
    // unit under the kind's own label.
    auto chave = [periodo, colunaData, rotuloData](const LinhaCC& nova) {
        std::string s = "EMPENHO >= NUMERO: " + nova.Texto("NUMEROEMPENHO") + "/" + nova.Texto("ANOEMPENHO") +
                        ", ORGÃO: " + nova.Texto("ORGAO") + ", " + "UO: " + nova.Texto("UO") +
                        ", UE: " + nova.Texto("UE") + rotuloData + DATA_XML_CC(nova.Valor(colunaData)) + ", ";
        if (periodo) s += "PERÍODO DE APLICAÇÃO: " + nova.Texto("PERIODOAPLICACAO") + ", ";
        return s + "TIPO DE CREDOR: " + nova.Texto("TIPOCREDOR") +
               ", NUMERO CREDOR: " + nova.Texto("NUMEROCREDOR");
    };
    // Comes before kind 21's own naoEncontrado is set below; the other way round, the standard
    // text could replace it.
    COMPARACAO_PADRAO(t, rotulo, chave);
    // Kind 21's "not found" line ends with the entity, without the amount.
    if (!k.saldoNaoEncontrado)
        t.naoEncontrado = [rotulo, chave](const LinhaCC& nova, const std::string&) {
            // The second argument is left unnamed because this line does not use it.
            return rotulo + ": " + chave(nova) + ", " + "CONTA CONTABIL: " + nova.Texto("CONTACONTABIL") +
                   ", ENTIDADE ZUNT: " + nova.Texto("ENTIDADE_ZUNT");
        };

    auto escreveData = k.data;
    // Fills the file's record from a row of the working table. The period is written only for kind
    // 19, since the other kinds have no such column to read.
    t.registro = [periodo, colunaData, escreveData](const TXMLNode& no, const LinhaCC& l) {
        // The three records share their first children: the commitment kinds' budget entity and number.
        mensal::TXMLCC_ConcessaoAdiantamentos_t r(no);
        REGISTRA_ENTIDADE_ORCAMENTARIA(r.EntidadeOrcamentaria(), l);
        r.NumeroEmpenho().Numero(l.Texto("NUMEROEMPENHO"));
        r.NumeroEmpenho().Ano(l.Texto("ANOEMPENHO"));
        if (periodo) r.PeriodoAplicacao(l.Inteiro("PERIODOAPLICACAO"));
        // Goes through the kind's own writer and not through `r`: r is kind 19's type, and its
        // DataPagamento would give kinds 20 and 21 the wrong date child. The call stands between
        // period and creditor, the same place the date has in t.colunas.
        escreveData(no, DATA_XML_CC(l.Valor(colunaData)));
        r.Credor().Identifica(l.Texto("TIPOCREDOR"), l.Texto("NUMEROCREDOR"));
    };
    return t;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// descriptor is shared by all runs; whatever depends on a run has to come through the context its
// lambdas receive.
const TipoContaCorrente& CONCESSAO_ADIANTAMENTOS() {
    static const TipoContaCorrente t = Descreve(kAdiantamentos[0]);
    return t;
}
const TipoContaCorrente& UTILIZADO_ADIANTAMENTOS() {
    static const TipoContaCorrente t = Descreve(kAdiantamentos[1]);
    return t;
}
// Index 2 must remain the kind-21 entry, the only one with saldoNaoEncontrado false.
const TipoContaCorrente& DEVOLUCAO_ADIANTAMENTOS() {
    static const TipoContaCorrente t = Descreve(kAdiantamentos[2]);
    return t;
}
