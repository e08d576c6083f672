/*
 * Opens a planning document and later writes it out, so that a generator only has to add its own
 * sections. The constructor settles the name, connects, creates the root and fills the header;
 * which optional header fields appear depends on the entry PECA_PLANEJAMENTO holds for the
 * document.
 */
#include "planning/MolduraPlanejamento.h"

#include "common/LogGeracao.h"
#include "common/SalvaXml.h"
#include "database/TDM.h"
#include "planning/FuncoesInicial.h"
#include "planning/PecasPlanejamento.h"
#include "planning/model/Comuns.h"
#include "platform/data/Values.h"

using namespace planejamento;

namespace {

// The schema base name of each document, as the data module builds them for the exercise.
const std::string& Esquema(TDM& dm, Peca peca) {
    switch (peca) {
        case Peca::CADASTRO_PLANEJAMENTO:
            return dm.XSD_CADASTRO_PLANEJAMENTO;
        case Peca::PPA_ATUALIZADO:
            return dm.XSD_PPA_ATUALIZADO;
        case Peca::LDO_INICIAL:
            return dm.XSD_LDO_INICIAL;
        case Peca::LDO_ATUALIZADA:
            return dm.XSD_LDO_ATUALIZADA;
        case Peca::LOA_INICIAL:
            return dm.XSD_LOA_INICIAL;
        case Peca::LOA_ATUALIZADA:
            // Leaves the switch for the return below, which also gives the function a result for a
            // value outside the listed ones.
            break;
    }
    return dm.XSD_LOA_ATUALIZADA;
}

}  // namespace

MolduraPlanejamento::MolduraPlanejamento(PecasPlanejamento& p, Peca peca, std::string arquivo,
                                         const std::string& mes, const std::function<void()>& pausa)
    : p_(p), arquivo_(std::move(arquivo)) {
    TDM& dm = p.DM();
    LogGeracao& log = p.Log();
    const TPecaPlanejamento& d = PECA_PLANEJAMENTO(peca);
    if (arquivo_.empty()) arquivo_ = ARQUIVO_PECA(peca, p.Ano, p.Quadrimestre());
    log.ArquivoAtual(arquivo_);
    log.ProgressoSecao(1);
    log.Insere("Descritor");
    log.Imagem(IMAGEM_PREENCHENDO);

    // The connection first: it sets the schema names of the exercise.
    dm.Conexao.Open();
    // The root is a node of doc_, which this object owns, so sections have to be written while the
    // frame is alive.
    raiz_ = CRIA_PECA_PLANEJAMENTO(doc_, peca, dm.BASE_NAMESPACE(), Esquema(dm, peca));
    TXMLDescritor_t_gen descritor(raiz_.ChildNode("Descritor"));
    descritor.AnoExercicio(data::ToInteger(fb::Value(p.Ano)));
    descritor.TipoDocumento(d.tipoDocumento);
    descritor.Entidade(data::ToInteger(fb::Value(p.CODIGO_ENTIDADE_AUDESP)));
    descritor.Municipio(p.CODIGO_SIAFI);
    descritor.DataCriacaoXML(DATA_XML(p.Hoje()));
    if (pausa) pausa();
    // The plan's first year is read only for documents that need it in the header. For the others
    // AnoInicioPPA stays empty even if a plan is registered.
    if (d.cicloOrcamento || d.anoInicioPPA) {
        anoInicioPPA_ =
            data::ToText(dm.Conexao.Scalar("SELECT FIRST 1 ANOINI FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND "
                                           "TIPO_LANC = 'NV' ORDER BY CODLEI"));
        if (pausa) pausa();
    }
    if (d.cicloOrcamento) {
        std::string ciclo = CICLO_ORCAMENTO(anoInicioPPA_);
        // An empty cycle leaves the element out, whereas the first year below is written even when
        // its text is empty.
        if (!ciclo.empty()) TXMLDescritorPlanejamento_t_gen(descritor).CicloOrcamento(ciclo);
    }
    if (d.anoInicioPPA) TXMLDescritorPPA_t_gen(descritor).AnoInicioPPA(anoInicioPPA_);
    if (d.mesExercicio) TXMLDescritorPlanejamentoAtualizacao_t_gen(descritor).MesExercicio(mes);
    log.CompletaSecao();
    log.Imagem(IMAGEM_GERADO);
}

void MolduraPlanejamento::SALVA() { SALVA_XML(p_.DM(), doc_, p_.CAMINHO_ARQUIVO(arquivo_), ""); }
