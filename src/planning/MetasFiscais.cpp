/*
 * Fills the fiscal goals section from two data packets, one with four goals and one with two
 * debts. Both tables of figures start at zero; a packet that exists is read into its table, and a
 * missing one leaves the zeros and logs them. Checks on the values then add findings that tell the
 * user where to correct the data. The six elements are written last, whatever was found, so absent
 * data never changes the shape of the section.
 */
#include "planning/MetasFiscais.h"

#include <filesystem>

#include "common/LogGeracao.h"
#include "database/Caminhos.h"
#include "database/TDM.h"
#include "model/Documento.h"
#include "planning/PecasPlanejamento.h"
#include "platform/data/DataSet.h"
#include "platform/ini/IniFile.h"

using namespace planejamento;

namespace {

const char* CORRIGIR_METAS =
    "PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO DE METAS FISCAIS ";
const char* CORRIGIR_AUDESP =
    "PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO AUDESP ";
const char* METAS_NAO_ENCONTRADA =
    "MODULO LDO: METAS FISCAIS NÃO ENCONTRADA! \rO ARQUIVO SERÁ GERADO COM OS VALORES DAS METAS FISCAIS "
    "ZERADOS!";

// One figure of the section: its packet's key, its log texts, what was read.
struct Figura {
    int chave;
    const char* prefixo;
    const char* zero;
    // Stays at zero when no row carries the key, which is how a missing figure ends up as zero in
    // the document.
    fb::Decimal valor = fb::Decimal::FromDouble(0, 4);
};

// Compares at four decimals, the same scale Le reads with, so 0.0001 already counts as a value.
bool Zero(const fb::Decimal& d) { return d == fb::Decimal::FromDouble(0, 4); }

// The packet's path in the data folder (its name matched without regard to case); empty when missing.
std::string Pacote(TDM& dm, const char* nome) {
    const std::string caminho = ini::FindFileNoCase(CAMINHO_ARQUIVOS(dm.ExeFolder(), "D"), nome);
    // A folder of that name counts as missing too, since only a regular file is accepted.
    return std::filesystem::is_regular_file(caminho) ? caminho : std::string();
}

// Reads the figures of one packet: a row per figure, logged found (done) or not (error, zero text).
void Le(LogGeracao& log, const std::string& arquivo, const char* campoChave, const char* campoValor,
        Figura* figuras, size_t n) {
    data::DataSet ds("");
    ds.LoadFromFile(arquivo);
    // Field names without regard to case; a packet without them is not one of the planning module's.
    ds[campoChave];
    ds[campoValor];
    // The figures drive the outer loop, so the log follows the table's order and not the packet's:
    // with rows 3 and 1 in the packet, key 1 is still logged first. Rows with a null key are
    // skipped, and the first match wins if a key is repeated. A figure found with the value zero
    // is logged as done here; the caller judges zeros afterwards.
    for (size_t i = 0; i < n; ++i) {
        Figura& f = figuras[i];
        bool achou = false;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (!ds[campoChave].IsNull() && ds[campoChave].AsInteger() == f.chave) {
                f.valor = ds[campoValor].AsDecimal(4);
                achou = true;
                break;
            }
        }
        if (achou) {
            log.Insere(f.prefixo + FORMATA_VALOR_XML(f.valor));
            log.Imagem(IMAGEM_GERADO);
        } else {
            log.Insere(f.zero);
            log.Imagem(IMAGEM_ERRO);
        }
    }
}

}  // namespace

void METAS_FISCAIS(PecasPlanejamento& p, TXMLMetasFiscais_t metas, int partes) {
    LogGeracao& log = p.Log();
    TDM& dm = p.DM();
    log.ProgressoSecao(partes);
    log.Insere("MetasFiscais");
    log.Imagem(IMAGEM_GERADO);

    // The positions matter as much as the keys: the element calls at the end pick the figures by
    // index. Here keys 1, 3, 5 and 6 sit at indices 0 to 3.
    Figura objetivos[] = {
        {1, "MetasFiscais - Metas Receitas Anuais........: ",
         "MetasFiscais - Metas Receitas Anuais........: 0.00"},
        {3, "MetasFiscais - Metas Despesas Anuais.......: ",
         "MetasFiscais - Metas Despesas Anuais.......: 0.00"},
        {5, "MetasFiscais - Resultado Primário.............: ",
         "MetasFiscais - Resultado Primário.............: 0.00"},
        {6, "MetasFiscais - Resultado Nominal.............: ",
         "MetasFiscais - Resultado Nominal.............: 0.00"},
    };
    // Key 2 comes first and key 1 second, so index 0 is the floating debt and index 1 the funded
    // one.
    Figura dividas[] = {
        {2, "MetasFiscais - Montante da Divida Flutuante.: ",
         "MetasFiscais - Montante da Divida Flutuante: 0.00"},
        {1,
         "MetasFiscais - Montante da Divida Fundada.: ", "MetasFiscais - Montante da Divida Fundada.: 0.00"},
    };

    const std::string arqMetas = Pacote(dm, "LDOMETAS.XML");
    const std::string arqDividas = Pacote(dm, "LDOAUDESP.XML");
    // Decides the closing image of the section and nothing else.
    bool achado = false;

    if (arqMetas.empty()) {
        log.Erro(METAS_NAO_ENCONTRADA);
        log.Erro(CORRIGIR_METAS);
        log.ProgressoSecao(1);
        for (const Figura& f : objetivos) {
            log.Insere(f.zero);
            log.Imagem(IMAGEM_ERRO);
        }
        achado = true;
    }
    // Only the zero rows are logged at this point. The explanatory text follows further down, and
    // only when the goals packet exists.
    if (arqDividas.empty()) {
        log.ProgressoSecao(1);
        for (const Figura& f : dividas) {
            log.Insere(f.zero);
            log.Imagem(IMAGEM_ERRO);
        }
    }
    if (!arqMetas.empty()) {
        log.ProgressoSecao(1);
        Le(log, arqMetas, "COD", "VCRRA", objetivos, 4);
    }
    // The debts are read whenever their packet exists, with or without the goals' packet.
    if (!arqDividas.empty()) {
        log.ProgressoSecao(1);
        Le(log, arqDividas, "codigo", "valor", dividas, 2);
    }
    // Limited to a packet that was present, because the branch for a missing one has already
    // logged these same two lines. All four goals must be zero: a single nonzero figure, even a
    // negative result, is enough to avoid the finding.
    if (!arqMetas.empty()) {
        bool todosZero = true;
        for (const Figura& f : objetivos) todosZero = todosZero && Zero(f.valor);
        if (todosZero) {
            log.Erro(METAS_NAO_ENCONTRADA);
            log.Erro(CORRIGIR_METAS);
            achado = true;
        }
        // Reached only with the goals packet at hand. If just the debts packet is missing, both
        // debts are still zero, so this text is followed by the two separate zero messages below.
        // If both packets are missing, the goals message stands alone.
        if (arqDividas.empty()) {
            log.Erro("");
            log.Erro("");
            log.Erro(
                "ERRO INDICATIVO: MODULO LDO: INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO ENCONTRADO! \rO "
                "ARQUIVO "
                "SERÁ GERADO COM OS VALORES DAS DIVIDAS ZERADOS!");
            log.Erro(CORRIGIR_AUDESP);
            achado = true;
        }
    }
    // One packet is enough to get here, so the debts are also checked when they were read without
    // the goals.
    if (!arqMetas.empty() || !arqDividas.empty()) {
        if (Zero(dividas[0].valor)) {
            log.Erro("");
            log.Erro("ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO");
            log.Erro(CORRIGIR_AUDESP);
        }
        if (Zero(dividas[1].valor)) {
            log.Erro("");
            log.Erro("ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FUNDADA PARA O EXERCICIO ESTA ZERADO");
            log.Erro(CORRIGIR_AUDESP);
        }
    }

    // The six children always in their order, 0.00 for a figure not found.
    metas.MetasReceitasAnuais(FORMATA_VALOR_XML(objetivos[0].valor));
    metas.MetasDespesasAnuais(FORMATA_VALOR_XML(objetivos[1].valor));
    metas.ResultadoPrimario(FORMATA_VALOR_XML(objetivos[2].valor));
    metas.ResultadoNominal(FORMATA_VALOR_XML(objetivos[3].valor));
    metas.MontanteDaDividaFlutuante(FORMATA_VALOR_XML(dividas[0].valor));
    metas.MontanteDaDividaFundada(FORMATA_VALOR_XML(dividas[1].valor));

    log.Imagem(achado ? IMAGEM_ERRO : IMAGEM_GERADO);
}
