// SPDX-License-Identifier: MIT
#pragma once
// Which plans answer for a map: every plan whose links name the map, found
// in the plan register and in the plan windows seen beside the map,
// whichever window or route opened it; a figure's key taken and figures
// deleted, split or merged answer to all of them, so that no link of any
// plan lands on a figure it was not made for.

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "map/RekisterinKartat.h"
#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

class KartanSuunnitelmat {
 public:
  using Lohkonnimi = std::function<QString(std::int32_t keyLohko)>;
  // The plan window open now: its plan, its list (newer than its file) and
  // its parcels' names. An empty plan when none is open.
  struct Ikkuna {
    QString suunnitelma;
    colKartanAvaimet* liitokset = nullptr;
    Lohkonnimi lohkonNimi;
  };
  using IkkunaNyt = std::function<Ikkuna()>;

  explicit KartanSuunnitelmat(IkkunaNyt ikkuna = {});

  // The map opened (its path with ".dbf"): the registered plans whose links
  // name it are sought, quietly, beside the open and taken when something
  // first asks for the map's plans, so that neither the open nor the first
  // command waits on every plan of the register; a plan that cannot be read
  // then is asked again when a change needs it. The plan window open now is
  // remembered.
  void avaa(const QString& kartta);
  const QString& kartta() const { return kartta_; }
  // A plan whose window was open beside the map stays one to ask.
  void muista(const QString& suunnitelma);
  // The plans asked, the open window's first.
  QStringList suunnitelmat() const;

  // Before a new figure takes the key of the map: a link of any plan still
  // naming it goes from that plan, told naming the plan and the parcel.
  // False, every list as it was, when a plan could not be read (its disk
  // box told; its path into `lukematon`) or did not take the store (its disk
  // box told why), or another running copy holds it open (told): the key
  // must stay free.
  bool vapautaAvain(const QString& kartta, const QString& avain, QString* lukematon = nullptr);
  // The keys of the map that some plan links, as stored; none when a plan
  // could not be read (its disk box told; its path into `lukematon`): then
  // no key can be known free.
  std::optional<QSet<QString>> liitetytAvaimet(const QString& kartta, QString* lukematon = nullptr);

  // The farm of the links the map answers to: the open window's, else that
  // of this map when a plan links it; "" when none links.
  QString liitettyTila();
  // Whether some plan links one of the keys of the map (with `kaikki` any
  // figure of it).
  bool liitettyja(const QString& kartta, const QStringList& avaimet, bool kaikki);

  // A change of the map that deletes figures, stored with every plan's
  // links both or neither: each plan that links a key (with `kaikki` any
  // figure of the map) gets its links without them in a transaction of its
  // own, committed only once the map's write (`kirjoitaKartta`, which undoes
  // the change when it fails) reached the disk. A store that fails leaves
  // the map unwritten, with "Karttojen avaimia ei saatu tallennettua"; a map
  // write that fails leaves the plans as they were; a plan's commit that
  // fails after the map's write is told in words, and its drop waits for the
  // next chance. A plan another running copy of the program holds open is
  // not written: its drop waits so, told in words. A plan without a window names the parcels that
  // lost their link. True when the map's change was stored; `liitoksetTallennettu` tells whether
  // every plan holds its list.
  bool tallennaPoisto(const QString& kartta, const QStringList& avaimet, bool kaikki,
                      const std::function<bool()>& kirjoitaKartta,
                      bool* liitoksetTallennettu = nullptr);

 private:
  struct Lista {
    QString suunnitelma;
    colKartanAvaimet* liitokset = nullptr;  // the window's or `omat`
    colKartanAvaimet omat;
    Lohkonnimi lohkonNimi;
    bool ikkunan = false;
  };
  // The plans' lists for the map, read anew: with `ilmoita` false when one
  // could not be read (its disk box told; its path into `lukematon`), else
  // such a plan is left out.
  bool lue(const QString& kartta, std::vector<Lista>& listat, bool ilmoita,
           QString* lukematon = nullptr);
  QStringList suunnitelmat(const QString& kartta) const;
  // A plan the register search found that is off the start window's list now.
  bool poistettuListalta(const QString& suunnitelma) const;
  Ikkuna ikkuna() const;

  IkkunaNyt ikkuna_;
  QString kartta_;
  // Of the register, naming kartta_ when first asked; none yet before that.
  mutable std::optional<QStringList> loydetyt_;
  mutable std::unique_ptr<RekisterinHaku> haku_;  // begun at the open
  QStringList nahdyt_;                            // whose window was open beside the map
};

// The words for a plan another running copy of the program holds open:
// nothing written to it, and when what waits (`odottaa`, its subject) is
// stored.
QString ToisenKopionSuunnitelma(const QString& suunnitelma, const QString& odottaa);

// A parcel's name as the plan's file holds it; "" when it cannot be read.
QString LohkonNimiSuunnitelmasta(const QString& suunnitelma, std::int32_t avain);

// Stores every plan's links that wait, the open window's list for its own
// plan: true when none wait now but those of plans another running copy of
// the program holds open (told in words: they wait on); a failure is told
// with the disk box, and they wait on.
bool TallennaKaikkiOdottavatKartanAvaimet(const KartanSuunnitelmat::Ikkuna& ikkuna);

}  // namespace ralvo
