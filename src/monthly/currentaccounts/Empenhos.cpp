/*
 * Turns the short description of a commitment kind into the full set of columns, texts and
 * callbacks that the generator runs. The journal side (key, mandatory fields, detail line, own
 * values) works with names such as NDOC and DATA_XML, while the stored side (columns, comparison,
 * record) uses the working table's names. An empty date column removes the date from every
 * journal-side piece at once, so that key, order, columns and values keep agreeing.
 */
#include "monthly/currentaccounts/Empenhos.h"

#include <algorithm>

#include "common/LogGeracao.h"
#include "platform/data/Values.h"

std::string DATA_EMPENHO(const LinhaCC& linha, const std::string& coluna) {
    return DATA_XML_CC(linha.Valor(coluna));
}

bool SEM_EMPENHO(const LinhaCC& grupo) { return grupo.Vazio("NDOC"); }

// Reads two rows with different names: the key comes from the journal group, the amounts from the
// new row built for it but not stored.
std::string EMPENHO_OMITIDO(const DescricaoEmpenho& d, const LinhaCC& grupo, const LinhaCC& linha) {
    std::string s =
        d.rotuloLinhas +
        " - ERRO: LANÇAMENTO SEM NÚMERO DE EMPENHO (NDOC) NÃO ENVIADO NO XML >= UG: " + grupo.Texto("UG") +
        ", CONTA CONTABIL: " + grupo.Texto("BALCO") + ", ANO EMPENHO: " + grupo.Texto("ANO_DOC") +
        ", ORGÃO: " + grupo.Texto("ORGAO") + ", UO: " + grupo.Texto("UO") + ", UE: " + grupo.Texto("UE");
    if (!d.colunaData.empty()) s += ", DATA: " + DATA_XML_CC(grupo.Valor("DATA_XML"));
    return s + ", SALDO INICIAL: " + linha.Quantia("SALDOINICIAL") + " " + linha.Texto("NATINICIAL") +
           ", CRÉDITO: " + linha.Quantia("MOVIMENTOCREDITO") +
           ", DÉBITO: " + linha.Quantia("MOVIMENTODEBITO") + ", SALDO FINAL: " + linha.Quantia("SALDOFINAL") +
           " " + linha.Texto("NATFINAL") + "!";
}

TipoContaCorrente DESCREVE_EMPENHO(const DescricaoEmpenho& d) {
    TipoContaCorrente t;
    t.Nomeia(d.numero, d.nomeLog, "ERRO TAG: " + d.rotuloBlocos, "ERRO TAG: " + d.rotuloBlocos + " ",
             d.erroGravacao);
    const bool comData = !d.colunaData.empty();

    t.juntaEmpresa = true;
    t.juncoes = JUNCOES_ENTIDADE_ORCAMENTARIA;
    // The callbacks outlive this call, so they capture copies of what they need and never the
    // description itself.
    t.chave = [comData](const ContextoContasCorrentes&) {
        std::vector<ColunaChave> c = CHAVE_ENTIDADE_ORCAMENTARIA();
        c.push_back({"CONDIA_TCE.NDOC", "NDOC"});
        c.push_back({"CONDIA_TCE.ANO_DOC", "ANO_DOC"});
        if (comData) c.push_back({"CONDIA_TCE.DATA_XML", "DATA_XML"});
        // The generator reads several kinds in one query only if the key has BALCO with exactly
        // this expression.
        c.push_back({"CONDIA_TCE.BALCO", "BALCO"});
        return c;
    };
    // The kind's order, then the rest of the key: the rows of equal numbers come in the same order every run.
    t.ordem = d.ordem;
    // The generator throws on an order name missing from the key, so DATA_XML is skipped for a
    // kind without date. For example, ANO_DOC, NDOC without date becomes ANO_DOC, NDOC, UG, ORGAO,
    // UO, UE, BALCO.
    for (const char* n : {"UG", "ORGAO", "UO", "UE", "NDOC", "ANO_DOC", "DATA_XML", "BALCO"})
        if ((comData || std::string(n) != "DATA_XML") &&
            std::find(t.ordem.begin(), t.ordem.end(), n) == t.ordem.end())
            t.ordem.push_back(n);

    const std::string linhaData = d.linhaData;
    t.obrigatorios = [comData, linhaData](const ContextoContasCorrentes&) {
        std::vector<CampoObrigatorio> c = CAMPOS_ENTIDADE_ORCAMENTARIA();
        if (comData) c.push_back({"CONDIA_TCE.DATA_XML", "DATA_XML", linhaData});
        c.push_back({"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"});
        c.push_back({"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"});
        c.push_back(CAMPO_BALCO);
        c.push_back(CAMPO_UG);
        return c;
    };
    // Starts with a semicolon because the generator puts the account's UG in front.
    t.linhaDetalhe = [comData](const LinhaCC& g) {
        std::string s = "; CONTA CONTÁBIL: " + g.Texto("BALCO") + "; EMPENHO: " + g.Texto("NDOC") +
                        "; ANO: " + g.Texto("ANO_DOC") + "; ORGÃO.: " + g.Texto("ORGAO") +
                        "; UO: " + g.Texto("UO") + "; UE: " + g.Texto("UE");
        if (comData) s += "; DATA: " + g.Texto("DATA_XML");
        return s;
    };

    // Same order as the values returned by proprias: the generator joins names and values by
    // position when it inserts a row.
    t.colunas = {"ORGAO", "UO", "UE", "NUMEROEMPENHO", "ANOEMPENHO"};
    if (comData) t.colunas.push_back(d.colunaData);
    const std::string prefixo = d.rotuloLinhas + " - ERRO: ";
    const std::string prefixoNumero =
        (d.rotuloNumero.empty() ? d.rotuloLinhas : d.rotuloNumero) + " - ERRO: ";
    // Runs with relata false while groups are read, to identify the account and fill its row, and
    // again with true in the row loop to report findings.
    t.proprias = [comData, prefixo, prefixoNumero](ContextoContasCorrentes& ctx, const LinhaCC& g,
                                                   bool relata) {
        std::vector<fb::Value> v = ENTIDADE_ORCAMENTARIA_CC(ctx, g, relata, prefixo);
        v.push_back(TEXTO_CC(ctx, g, relata, "NDOC", CAMPO_VAZIO(prefixoNumero, "NDOC")));
        v.push_back(TEXTO_CC(ctx, g, relata, "ANO_DOC", CAMPO_VAZIO(prefixoNumero, "ANO_DOC")));
        if (comData) v.push_back(DATA_CC(ctx, g, relata, "DATA_XML", CAMPO_VAZIO(prefixo, "DATA_XML")));
        return v;
    };

    const std::string rotulo = d.rotuloCompara;
    const auto chave = d.chave;
    t.diferenca = [rotulo, chave](const LinhaCC& nova, const std::string& anterior, const std::string&) {
        return DIFERENCA_PADRAO(rotulo, chave(nova), nova, anterior);
    };
    t.naoEncontrado = [rotulo, chave](const LinhaCC& nova, const std::string&) {
        return NAO_ENCONTRADO_PADRAO(rotulo, chave(nova), nova);
    };

    const std::string colunaData = d.colunaData;
    const auto data = d.data;
    // Receives a stored row, hence NUMEROEMPENHO rather than NDOC; the generator adds the account
    // and amounts afterwards.
    t.registro = [colunaData, data](const TXMLNode& no, const LinhaCC& l) {
        REGISTRA_ENTIDADE_ORCAMENTARIA(
            mensal::TXMLEntidadeOrcamentaria_t(no.ChildNode("EntidadeOrcamentaria")), l);
        mensal::TXMLNumeroEmpenho_t n(no.ChildNode("NumeroEmpenho"));
        n.Numero(l.Texto("NUMEROEMPENHO"));
        n.Ano(l.Texto("ANOEMPENHO"));
        // A kind without date must leave this callback empty too, or the row would be asked for a
        // column with no name.
        if (data) data(no, DATA_EMPENHO(l, colunaData));
    };
    return t;
}
