// Element types that more than one monthly document uses: the header, the movement of an account, the
// budget entity, the document numbers and the identifications of a party.
//
// Each binding class is a handle on its element (see platform/xml/Binding.h); it lives as long as the
// document. The court's schemas name one interface per class (IXML... for TXML...); here the class is
// the interface, so callers hold the TXML... handles directly.
#pragma once

#include <string>
#include <string_view>

#include "platform/fb/Value.h"
#include "platform/xml/Binding.h"

// An amount in the form the files carry: two decimals, "." as separator, no thousands separator, a
// leading "-" when negative; rounded half away from zero. The program formats every amount itself, so a
// process setting never turns the separator into a comma.
std::string FORMATA_VALOR_XML(const fb::Decimal& valor);

// An amount child: written as text, or from an exact amount in the form above.
#define XML_AMOUNT_CHILD(Mixin, Accessor, QName)                                                         \
    template <class D>                                                                                   \
    struct Mixin {                                                                                       \
        static constexpr TXMLChildInfo Info{QName, TXMLChildKind::Text, nullptr};                        \
        std::string Accessor() const { return static_cast<const D&>(*this).ChildText(QName); }           \
        void Accessor(std::string_view v) const { static_cast<const D&>(*this).SetChildText(QName, v); } \
        void Accessor(const fb::Decimal& v) const {                                                      \
            static_cast<const D&>(*this).SetChildText(QName, FORMATA_VALOR_XML(v));                      \
        }                                                                                                \
    };

// ---- children shared by the types below and by the documents ---------------------------------------

XML_TEXT_CHILD(gen_AnoExercicio_, AnoExercicio, "gen:AnoExercicio")
XML_TEXT_CHILD(gen_TipoDocumento_, TipoDocumento, "gen:TipoDocumento")
XML_INTEGER_CHILD(gen_Entidade_, Entidade, "gen:Entidade")
XML_TEXT_CHILD(gen_Municipio_, Municipio, "gen:Municipio")
XML_TEXT_CHILD(gen_DataCriacaoXML_, DataCriacaoXML, "gen:DataCriacaoXML")
XML_INTEGER_CHILD(gen_MesExercicio_, MesExercicio, "gen:MesExercicio")

XML_AMOUNT_CHILD(SaldoInicial_, SaldoInicial, "SaldoInicial")
XML_TEXT_CHILD(NatInicial_, NatInicial, "NatInicial")
XML_AMOUNT_CHILD(MovimentoCredito_, MovimentoCredito, "MovimentoCredito")
XML_AMOUNT_CHILD(MovimentoDebito_, MovimentoDebito, "MovimentoDebito")
XML_AMOUNT_CHILD(SaldoFinal_, SaldoFinal, "SaldoFinal")
XML_TEXT_CHILD(NatFinal_, NatFinal, "NatFinal")

XML_INTEGER_CHILD(gen_Orgao_, Orgao, "gen:Orgao")
XML_INTEGER_CHILD(gen_UO_, UO, "gen:UO")
XML_INTEGER_CHILD(gen_UE_, UE, "gen:UE")

XML_TEXT_CHILD(gen_Numero_, Numero, "gen:Numero")
XML_TEXT_CHILD(gen_Ano_, Ano, "gen:Ano")
// Registered unprefixed; under a "gen:" element it is created as "gen:Numero".
XML_TEXT_CHILD(Numero_, Numero, "Numero")
XML_TEXT_ATTRIBUTE(Tipo_, Tipo, "Tipo")

XML_TEXT_CHILD(FonteRecursos_, FonteRecursos, "FonteRecursos")
XML_TEXT_CHILD(CodigoAplicacao_, CodigoAplicacao, "CodigoAplicacao")
XML_TEXT_CHILD(NumeroProcessoNoOrgao_, NumeroProcessoNoOrgao, "NumeroProcessoNoOrgao")
XML_INTEGER_CHILD(Entidade_, Entidade, "Entidade")

// A bank account: the same five unprefixed names in the registers and in the current accounts.
XML_TEXT_CHILD(Banco_, Banco, "Banco")
XML_TEXT_CHILD(Agencia_, Agencia, "Agencia")
XML_TEXT_CHILD(DVAgencia_, DVAgencia, "DVAgencia")
XML_TEXT_CHILD(ContaCorrente_, ContaCorrente, "ContaCorrente")
XML_TEXT_CHILD(DVContaCorrente_, DVContaCorrente, "DVContaCorrente")

XML_TEXT_CHILD(aux_CodigoComLicitacao_, CodigoComLicitacao, "aux:CodigoComLicitacao")
XML_TEXT_CHILD(aux_NumeroLicitacao_, NumeroLicitacao, "aux:NumeroLicitacao")

// ---- header ----------------------------------------------------------------------------------------

struct TXMLDescritor_t_gen : TXMLBinding<TXMLDescritor_t_gen, gen_AnoExercicio_, gen_TipoDocumento_,
                                         gen_Entidade_, gen_Municipio_, gen_DataCriacaoXML_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDescritorContabil_t
    : TXMLBinding<TXMLDescritorContabil_t, gen_AnoExercicio_, gen_TipoDocumento_, gen_Entidade_,
                  gen_Municipio_, gen_DataCriacaoXML_, gen_MesExercicio_> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX_CHILD(Descritor_, Descritor, "Descritor", TXMLDescritorContabil_t)

// ---- movement of an account (trial-balance rows and current-account records) ----------------------

struct TXMLMovimentoContabil_t : TXMLBinding<TXMLMovimentoContabil_t, SaldoInicial_, NatInicial_,
                                             MovimentoCredito_, MovimentoDebito_, SaldoFinal_, NatFinal_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLEntidadeOrcamentaria_t : TXMLBinding<TXMLEntidadeOrcamentaria_t, gen_Orgao_, gen_UO_, gen_UE_> {
    using TXMLBinding::TXMLBinding;
};

// ---- document numbers ------------------------------------------------------------------------------

struct TXMLNumeroEmpenho_t_gen : TXMLBinding<TXMLNumeroEmpenho_t_gen, gen_Numero_, gen_Ano_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroContrato_t_gen : TXMLBinding<TXMLNumeroContrato_t_gen, gen_Numero_, gen_Ano_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroConvenio_t_gen : TXMLBinding<TXMLNumeroConvenio_t_gen, gen_Numero_, gen_Ano_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroEmpenho_t : TXMLBinding<TXMLNumeroEmpenho_t, gen_Numero_, gen_Ano_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroContrato_t : TXMLBinding<TXMLNumeroContrato_t, gen_Numero_, gen_Ano_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLNumeroConvenio_t : TXMLBinding<TXMLNumeroConvenio_t, gen_Numero_, gen_Ano_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLDespesaComLicitacao_t
    : TXMLBinding<TXMLDespesaComLicitacao_t, aux_CodigoComLicitacao_, aux_NumeroLicitacao_> {
    using TXMLBinding::TXMLBinding;
};

// ---- identification of a party ---------------------------------------------------------------------
// The registers file names the number "gen:Numero"; the current-account file registers it as "Numero",
// which the prefix rule writes "gen:Numero" as well.

struct TXMLCNPJ_t_gen : TXMLBinding<TXMLCNPJ_t_gen, Tipo_, gen_Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLCPF_t_gen : TXMLBinding<TXMLCPF_t_gen, Tipo_, gen_Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoEspecial_t_gen : TXMLBinding<TXMLIdentificacaoEspecial_t_gen, Tipo_, gen_Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoInscricaoGenerica_t_gen
    : TXMLBinding<TXMLIdentificacaoInscricaoGenerica_t_gen, Tipo_, gen_Numero_> {
    using TXMLBinding::TXMLBinding;
};

struct TXMLCNPJ_t : TXMLBinding<TXMLCNPJ_t, Tipo_, Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLCPF_t : TXMLBinding<TXMLCPF_t, Tipo_, Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoEspecial_t : TXMLBinding<TXMLIdentificacaoEspecial_t, Tipo_, Numero_> {
    using TXMLBinding::TXMLBinding;
};
struct TXMLIdentificacaoInscricaoGenerica_t
    : TXMLBinding<TXMLIdentificacaoInscricaoGenerica_t, Tipo_, Numero_> {
    using TXMLBinding::TXMLBinding;
};

XML_COMPLEX_CHILD(gen_CNPJ_gen_, CNPJ, "gen:CNPJ", TXMLCNPJ_t_gen)
XML_COMPLEX_CHILD(gen_CPF_gen_, CPF, "gen:CPF", TXMLCPF_t_gen)
XML_COMPLEX_CHILD(gen_IdentificacaoEspecial_gen_, IdentificacaoEspecial, "gen:IdentificacaoEspecial",
                  TXMLIdentificacaoEspecial_t_gen)
XML_COMPLEX_CHILD(gen_InscricaoGenerica_gen_, InscricaoGenerica, "gen:InscricaoGenerica",
                  TXMLIdentificacaoInscricaoGenerica_t_gen)
XML_COMPLEX_CHILD(gen_CNPJ_, CNPJ, "gen:CNPJ", TXMLCNPJ_t)
XML_COMPLEX_CHILD(gen_CPF_, CPF, "gen:CPF", TXMLCPF_t)
XML_COMPLEX_CHILD(gen_IdentificacaoEspecial_, IdentificacaoEspecial, "gen:IdentificacaoEspecial",
                  TXMLIdentificacaoEspecial_t)
XML_COMPLEX_CHILD(gen_InscricaoGenerica_, InscricaoGenerica, "gen:InscricaoGenerica",
                  TXMLIdentificacaoInscricaoGenerica_t)

// The four-way choice by the party's type code: "01" CNPJ, "02" CPF, "03" special identification, any
// other code a generic inscription. Only the chosen element is created; it gets the code in `Tipo` and
// the document number in its number child.
template <class D>
struct EscolhaPorTipo_ {
    void Identifica(std::string_view tipo, std::string_view numero) const {
        const D& escolha = static_cast<const D&>(*this);
        auto preenche = [&](auto elemento) {
            elemento.Tipo(tipo);
            elemento.Numero(numero);
        };
        if (tipo == "01")
            preenche(escolha.CNPJ());
        else if (tipo == "02")
            preenche(escolha.CPF());
        else if (tipo == "03")
            preenche(escolha.IdentificacaoEspecial());
        else
            preenche(escolha.InscricaoGenerica());
    }
};

// `Identificacao` of a creditor register: no generic inscription (such a party is its own register).
struct TXMLIdentificacaoIndividual_t_gen : TXMLBinding<TXMLIdentificacaoIndividual_t_gen, gen_CNPJ_gen_,
                                                       gen_CPF_gen_, gen_IdentificacaoEspecial_gen_> {
    using TXMLBinding::TXMLBinding;
};

// `IdentificacaoFavorecido` of an agreement, `IdentificacaoContratado` of a contract.
struct TXMLIdentificacao_t_gen : TXMLBinding<TXMLIdentificacao_t_gen, gen_CNPJ_gen_, gen_CPF_gen_,
                                             gen_IdentificacaoEspecial_gen_, gen_InscricaoGenerica_gen_>,
                                 EscolhaPorTipo_<TXMLIdentificacao_t_gen> {
    using TXMLBinding::TXMLBinding;
};

// `Credor` of the creditor kind of the current accounts.
struct TXMLIdentificacaoCredor_t : TXMLBinding<TXMLIdentificacaoCredor_t, gen_CNPJ_, gen_CPF_,
                                               gen_IdentificacaoEspecial_, gen_InscricaoGenerica_>,
                                   EscolhaPorTipo_<TXMLIdentificacaoCredor_t> {
    using TXMLBinding::TXMLBinding;
};

// `Credor` of the commitment, advance, agreement, contract and anticipation kinds.
struct TXMLIdentificacaoCadastral_t : TXMLBinding<TXMLIdentificacaoCadastral_t, gen_CNPJ_, gen_CPF_,
                                                  gen_IdentificacaoEspecial_, gen_InscricaoGenerica_>,
                                      EscolhaPorTipo_<TXMLIdentificacaoCadastral_t> {
    using TXMLBinding::TXMLBinding;
};

// ---- complex children shared by several records ------------------------------------------------------

XML_COMPLEX_CHILD(MovimentoContabil_, MovimentoContabil, "MovimentoContabil", TXMLMovimentoContabil_t)
XML_TEXT_CHILD(ContaContabil_, ContaContabil, "ContaContabil")
