#include "DokumentVorab.h"

#include "Bzip2U.h"
#include "ContainerKopf.h"
#include "DocumentEncoding.h"
#include "DokumentGrenze.h"
#include "WeltU.h"
#include "core/GrosseSeiten.h"

#include <pugixml.hpp>

#include <exception>

TDokumentVorab::TDokumentVorab() = default;
TDokumentVorab::~TDokumentVorab() = default;

std::shared_ptr<const TDokumentVorab> DokumentVorablesen(const QString &AFileName)
{
    auto vorab = std::make_shared<TDokumentVorab>();
    try {
        std::unique_ptr<QFile> datei = TWelt::OpenDataFile(AFileName);
        if (!datei)
            return nullptr;
        vorab->Inhalt = LiesGanzeDatei(*datei);
        datei.reset();
        const QByteArray &inhalt = vorab->Inhalt;
        if (inhalt.startsWith('<')) {
            vorab->Dokument = inhalt;
        } else if (ContainerKopf::HatMarke(inhalt) && inhalt.size() > ContainerKopf::Groesse
                   && inhalt[ContainerKopf::Verschluesselung] == 0 && inhalt[ContainerKopf::Kompression] == 1) {
            vorab->Dokument = Bzip2Decompress(inhalt.mid(ContainerKopf::Groesse), DokumentGrenze::Groesse());
        } else {
            return vorab;
        }
        DocumentToUtf8(vorab->Dokument);
        // Parsed in place: the nodes point into the document's own buffer.
        vorab->Dokument.detach();
        auto baum = std::make_unique<pugi::xml_document>();
        if (baum->load_buffer_inplace(vorab->Dokument.data(), size_t(vorab->Dokument.size()), pugi::parse_minimal,
                                      pugi::encoding_utf8))
            vorab->Baum = std::move(baum);
    } catch (const std::exception &) {
        // The load meets the same fault and reports it.
        vorab->Dokument.clear();
        vorab->Baum.reset();
    }
    return vorab;
}
