// The frame of every planning file: the steps each generator runs around its own sections.
//
//   MolduraPlanejamento m(p, Peca::LOA_ATUALIZADA, p.MES());   // the file name is the document's own
//   ... m.Raiz() ... the document's sections, through its binding ...
//   m.SALVA();
//
// The constructor shows the file name, adds the "Descritor" row, creates the document with the court's
// namespaces and the schema reference, fills the header (exercise, document type, entity, municipality, date
// of creation and the document's extensions) and marks the row done. SALVA writes the file into the output
// folder through SALVA_XML.
#pragma once

#include <functional>
#include <string>

#include "planning/model/Documentos.h"
#include "platform/xml/Document.h"

class PecasPlanejamento;

class MolduraPlanejamento {
  public:
    // arquivo: the file name (empty: the document's own name for the run's year and quadrimester). mes: the
    // header's gen:MesExercicio of the updated documents. pausa: runs after the creation date is written and
    // after the plan's register row is read (the Cadastro Planejamento's cancel checks).
    // A year or entity code that is not a number: data::ConversionError.
    MolduraPlanejamento(PecasPlanejamento& p, planejamento::Peca peca, std::string arquivo = {},
                        const std::string& mes = {}, const std::function<void()>& pausa = {});

    TXMLDocument& Documento() { return doc_; }
    TXMLNode Raiz() const { return raiz_; }
    const std::string& Arquivo() const { return arquivo_; }
    // The plan's first year (PPA_CADASTRO, the plan's law as first registered); empty when not registered.
    const std::string& AnoInicioPPA() const { return anoInicioPPA_; }

    // Writes the document into the output folder (a file of the same name is replaced).
    void SALVA();

  private:
    PecasPlanejamento& p_;
    std::string arquivo_;
    std::string anoInicioPPA_;
    TXMLDocument doc_;
    TXMLNode raiz_;
};
