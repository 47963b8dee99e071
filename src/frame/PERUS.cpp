#include "frame/PERUS.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStops.h"
#include "platform/ui/Twips.h"

namespace ralvo {

using text::str;

namespace {

constexpr int kBackspace = 8;

bool isDigit(int key) {
  return key >= '0' && key <= '9';
}

void information(const QString& message) {
  ui::messageBox(message, ui::Buttons::Ok, ui::Icon::Information);
}

void warning(const QString& message) {
  ui::messageBox(message, ui::Buttons::Ok, ui::Icon::Warning);
}

QScreen* screenOf(const QWidget* w) {
  QScreen* s = w ? w->screen() : nullptr;
  return s ? s : QGuiApplication::primaryScreen();
}

int itemData(const QListWidget* list, int row) {
  return list->item(row)->data(Qt::UserRole).toInt();
}

// A single-selection list keeps one selected row; others add to the selection.
QItemSelectionModel::SelectionFlags selectFlag(const QListWidget* list) {
  return list->selectionMode() == QAbstractItemView::SingleSelection
             ? QItemSelectionModel::ClearAndSelect
             : QItemSelectionModel::Select;
}

int selectedCount(const QListWidget* list) {
  int n = 0;
  for (int i = 0; i < list->count(); ++i) n += list->item(i)->isSelected() ? 1 : 0;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- error report

namespace {

void showError(const QString& nimi, const QString& kuvaus, int numero, const QString* lisa) {
  ui::Message m;
  m.text = QStringLiteral("Virhe ohjelman toiminnassa lomakkeella '") + nimi +
           QStringLiteral("'. ") + u'\n' + QStringLiteral("Kuvaus: ") + kuvaus + u'\n' +
           QStringLiteral("Virheen numero: ") + str(numero);
  if (lisa) m.text += u'\n' + *lisa;
  m.icon = ui::Icon::Warning;
  m.systemModal = true;
  ui::showMessage(m);
}

}  // namespace

void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero) {
  showError(nimi, kuvaus, numero, nullptr);
}

void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero, const QString& lisa) {
  showError(nimi, kuvaus, numero, &lisa);
}

void NaytaVirhe(const QString& nimi, const Error& virhe) {
  NaytaVirhe(nimi, virhe.description(), virhe.number());
}

// ---------------------------------------------------------------- windows

void KeskitaLomake(QWidget* lomake) {
  if (!lomake) return;
  const QScreen* screen = screenOf(lomake);
  if (!screen) return;
  QRect area = screen->availableGeometry();
  if (area.isEmpty()) area = screen->geometry();
  const QSize size = lomake->frameGeometry().size();
  // (bottom - height + top) / 2 with the work area's exclusive bottom edge.
  const int top = (area.top() + area.height() - size.height() + area.top()) / 2;
  const int left = (area.left() + area.width() - size.width() + area.left()) / 2;
  lomake->move(std::max(0, left), std::max(0, top));
}

void KeskitaLomakkeeseen(QWidget* omistaja, QWidget* lomake) {
  if (!omistaja || !lomake) return;
  const QSize owner = omistaja->frameGeometry().size();
  const QSize size = lomake->frameGeometry().size();
  lomake->move(std::max(0, qRound((owner.width() - size.width()) / 2.0)),
               std::max(0, qRound((owner.height() - size.height()) / 2.0)));
}

void KeskitaAsiakasalueelle(QWidget* omistaja, QWidget* lomake) {
  if (!omistaja || !lomake) return;
  const QSize owner = omistaja->size();  // the client area, without the frame
  const QSize size = lomake->frameGeometry().size();
  lomake->move(std::max(0, qRound((owner.width() - size.width()) / 2.0)),
               std::max(0, qRound((owner.height() - size.height()) / 2.0)));
}

void KeskitaLomakkeenPaalle(QWidget* omistaja, QWidget* lomake) {
  if (!omistaja || !lomake) return;
  const QRect owner = omistaja->frameGeometry();
  const QSize size = lomake->frameGeometry().size();
  int left = std::max(0, owner.left() + (owner.width() - size.width()) / 2);
  int top = std::max(0, owner.top() + (owner.height() - size.height()) / 2);
  if (const QScreen* screen = screenOf(omistaja)) {
    const QRect s = screen->geometry();
    if (left + size.width() > s.left() + s.width()) left = s.left() + s.width() - size.width();
    if (top + size.height() > s.top() + s.height()) top = s.top() + s.height() - size.height();
  }
  lomake->move(left, top);
}

bool OnkoLadattu(const QWidget* lomake) {
  if (!lomake) return false;
  // Compares pointers only, so a deleted form is never touched.
  const QWidgetList all = QApplication::allWidgets();
  return std::find(all.begin(), all.end(), lomake) != all.end();
}

void AsetaOmistaja(QWidget* lomake, QWidget* omistaja, bool kylla) {
  if (!lomake) return;
  static const char* const kFormer = "ralvoEntinenOmistaja";
  if (kylla && !lomake->property(kFormer).isValid())
    lomake->setProperty(kFormer, QVariant::fromValue(QPointer<QWidget>(lomake->parentWidget())));
  QWidget* parent = nullptr;
  if (kylla) {
    parent = omistaja;
  } else {
    parent = lomake->property(kFormer).value<QPointer<QWidget>>();
    lomake->setProperty(kFormer, QVariant());
  }
  if (parent == lomake->parentWidget()) return;
  const bool visible = lomake->isVisible();
  const QPoint pos = lomake->pos();
  lomake->setParent(parent, lomake->windowFlags() | Qt::Window);
  lomake->move(pos);
  if (visible) lomake->show();
}

int TekstinKorkeus(double fonttikoko, const QWidget* kuva, bool twipseina) {
  QFont font = kuva ? kuva->font() : QFont();
  font.setPointSizeF(fonttikoko);
  const int height = QFontMetrics(font).height();
  return twipseina ? qRound(ui::pixelsToTwips(height, ui::Axis::Y, kuva)) : height;
}

int MerkinLeveys(const QWidget* lomake, bool twipseina) {
  const int width = QFontMetrics(lomake ? lomake->font() : QFont()).averageCharWidth();
  return twipseina ? qRound(ui::pixelsToTwips(width, ui::Axis::X, lomake)) : width;
}

void AsetaSarakkeet(QListWidget* lista, const std::vector<int>& leveydet) {
  if (leveydet.size() < 2) {
    ui::messageBox(QStringLiteral("Suurenna taulukon kokoa."));
    return;
  }
  if (!lista) return;
  // Dialog units: four to an average character (+1 pixel) of the list's font.
  const int c = QFontMetrics(lista->font()).averageCharWidth() + 1;
  std::vector<int> sums;
  int sum = 0;
  for (int width : leveydet) {
    sum += qRound(ui::twipsToPixels(width, ui::Axis::X, lista)) / c * 4;
    sums.push_back(sum);
  }
  QList<int> stops;
  for (std::size_t i = 0; i + 1 < sums.size(); ++i) stops.append(sums[i] * c / 4);
  ui::setTabStops(lista, stops, qRound(sums.back() / 4.0 * c));
}

void LevennaSarakkeet(const std::vector<QStringList>& tekstit, std::vector<int>& leveydet,
                      const QWidget* lomake) {
  const QFontMetrics metrics(lomake ? lomake->font() : QFont());
  for (const QStringList& rivi : tekstit) {
    for (qsizetype j = 0; j < rivi.size() && std::size_t(j) < leveydet.size(); ++j) {
      const int width =
          qRound(ui::pixelsToTwips(metrics.horizontalAdvance(rivi[j]), ui::Axis::X, lomake));
      if (width > leveydet[j]) leveydet[j] = width + 120;
    }
  }
}

void PoistaIkkunanPainikkeet(QWidget* lomake, bool eiSuurenna, bool eiPienenna) {
  if (!lomake) return;
  Qt::WindowFlags flags = lomake->windowFlags();
  if (!(flags & Qt::CustomizeWindowHint)) {
    // Spell out the default buttons, since customizing drops them.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (lomake->windowType() == Qt::Window) flags |= Qt::WindowMinMaxButtonsHint;
  }
  if (eiSuurenna) flags &= ~Qt::WindowMaximizeButtonHint;
  if (eiPienenna) flags &= ~Qt::WindowMinimizeButtonHint;
  const bool visible = lomake->isVisible();
  lomake->setWindowFlags(flags);
  if (visible) lomake->show();
}

// ---------------------------------------------------------------- key filters

int SalliNumerot(int key) {
  return isDigit(key) || key == kBackspace ? key : 0;
}

namespace {

// Typing at the very start of "+12" or "-12" would put the sign inside the number.
bool infrontOfSign(const ui::FieldState& kentta) {
  return kentta.selectionStart == 0 && !kentta.hasSelection() &&
         (kentta.text.startsWith(u'+') || kentta.text.startsWith(u'-'));
}

}  // namespace

int SalliNumerotJaPlus(const ui::FieldState& kentta, int key) {
  if (kentta.text.isEmpty() && key == '+') return key;
  if (key != kBackspace && infrontOfSign(kentta)) return 0;
  return SalliNumerot(key);
}

int SalliNumerotJaEtumerkki(const ui::FieldState& kentta, int key) {
  if (kentta.text.isEmpty() && (key == '+' || key == '-')) return key;
  if (key != kBackspace && infrontOfSign(kentta)) return 0;
  return SalliNumerot(key);
}

int SalliDesimaaliluku(const ui::FieldState& kentta, int key) {
  if (isDigit(key) || key == kBackspace) return key;
  if (key != ',' && key != '.') return 0;
  // The typed point replaces the selection; what stays must hold none.
  QString jaa = kentta.text;
  jaa.remove(kentta.selectionStart, kentta.selectionLength);
  if (jaa.contains(u'.') || jaa.contains(u',')) return 0;
  return '.';
}

int SalliProsentti(const QString& teksti, int key) {
  if (key == kBackspace) return key;
  if (!isDigit(key) && key != ',' && key != '.') return 0;
  return text::isNumeric(teksti + QChar(key)) ? key : 0;
}

int EstaErikoismerkit(int key) {
  // The parcel list uses these as separators in its rows.
  if (key == '*' || key == '+' || key == '!' || key == ';' || key == '[' || key == ']') {
    ui::beep();
    return 0;
  }
  return key;
}

int RajoitaPituus(const ui::FieldState& kentta, int key, int maksimipituus) {
  if (kentta.text.size() < maksimipituus || key == kBackspace || kentta.hasSelection()) return key;
  ui::beep();
  return 0;
}

int RajoitaNimenPituus(const QString& teksti, int key, int maksimi) {
  if (key == kBackspace) return key;
  if (teksti.size() + 1 > maksimi) {
    ui::messageBox(QStringLiteral("Kentässä sallitaan enintään ") + str(maksimi) +
                   QStringLiteral(" merkkiä."));
    return 0;
  }
  return key;
}

namespace {

int limitNumber(const ui::FieldState& kentta, int maksimipituus, int key, double maksimiarvo,
                bool desimaali) {
  if (key == kBackspace) return key;
  if (desimaali && key == ',') key = '.';
  const QString seuraava = kentta.text + QChar(key);
  const bool kelpaa =
      key > 32 && (desimaali ? OnkoDesimaaliluku(seuraava)
                             : OnkoNumeroita(static_cast<const QString&>(seuraava)));
  if (!kelpaa) {
    ui::beep();
    return 0;
  }
  if (kentta.hasSelection()) return key;  // the key replaces the selection
  if (kentta.text.size() >= maksimipituus) {
    warning(QStringLiteral("Kentässä sallitaan enintään ") + str(maksimipituus) +
            QStringLiteral(" merkkiä"));
    return 0;
  }
  double arvo = std::numeric_limits<double>::infinity();
  try {
    arvo = text::val(seuraava);
  } catch (const Error&) {
    // Too many digits for any number: over every maximum.
  }
  if (arvo > maksimiarvo) {
    warning(QStringLiteral("Suurin sallittu lukuarvo on ") + str(maksimiarvo));
    return 0;
  }
  return key;
}

}  // namespace

int RajoitaKokonaisluku(const ui::FieldState& kentta, int maksimipituus, int key,
                        double maksimiarvo) {
  return limitNumber(kentta, maksimipituus, key, maksimiarvo, false);
}

int RajoitaDesimaaliluku(const ui::FieldState& kentta, int maksimipituus, int key,
                         double maksimiarvo) {
  return limitNumber(kentta, maksimipituus, key, maksimiarvo, true);
}

// ---------------------------------------------------------------- focus

void ValitseTeksti(QLineEdit* kentta) {
  if (kentta && !kentta->text().isEmpty()) kentta->setSelection(0, int(kentta->text().size()));
}

void ValitseTekstiTaiTyhjenna(QLineEdit* kentta) {
  if (!kentta) return;
  if (kentta->text() == QLatin1String("-"))
    kentta->clear();
  else
    ValitseTeksti(kentta);
}

// ---------------------------------------------------------------- checks and conversions

double Pyorista(double x) {
  return text::intPart(x + 0.5);
}

double PyoristaKymmeniin(double x) {
  return text::intPart(text::intPart(x + 0.5) / 10 + 0.5) * 10;
}

QString PilkkuPisteeksi(const QString& teksti) {
  QString out = teksti;
  const qsizetype i = out.indexOf(u',');
  if (i >= 0) out[i] = u'.';
  return out;
}

QString PistePilkuksi(const QString& teksti) {
  QString out = teksti;
  const qsizetype i = out.indexOf(u'.');
  if (i >= 0) out[i] = u',';
  return out;
}

double LukuarvoTekstista(const QString& teksti) {
  try {
    return text::val(PilkkuPisteeksi(teksti));
  } catch (const Error&) {
    return 0;  // a number beyond any field's range reads as none
  }
}

QString PaivamaaranPisteet(const QString& teksti) {
  QString out = teksti;
  out.replace(u',', u'.');
  return out;
}

QString NormalisoiLuku(const QString& teksti) {
  QString out = PilkkuPisteeksi(teksti);
  if (out.endsWith(u'.')) out.chop(1);
  if (out.startsWith(u'.')) out.prepend(u'0');
  return out;
}

QString HintaTekstiksi(const QString& teksti) {
  if (teksti == QLatin1String("0")) return teksti;
  qsizetype i = 0;
  while (i < teksti.size() && teksti[i] == u'0') ++i;
  QString out = teksti.mid(i);
  if (out.startsWith(u'.') || out.startsWith(u',')) out.prepend(u'0');
  return out;
}

QString PoistaValilyonnit(const QString& teksti) {
  QString out = teksti;
  out.remove(u' ');
  return out;
}

QString PoistaMerkit(const QString& teksti, const QStringList& merkit) {
  QString out;
  for (QChar c : teksti)
    if (!merkit.contains(QString(c))) out += c;
  return out;
}

bool OnkoNumeroita(QString& teksti) {
  qsizetype i = 0;
  while (i < teksti.size() && teksti[i] == u' ') ++i;
  teksti.remove(0, i);
  return std::all_of(teksti.begin(), teksti.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool OnkoNumeroita(const QString& teksti) {
  QString kopio = teksti;
  return OnkoNumeroita(kopio);
}

bool OnkoDesimaaliluku(const QString& teksti) {
  QString t = teksti;
  OnkoNumeroita(t);  // only for its removal of leading blanks
  const qsizetype piste = t.indexOf(u'.');
  if (piste < 0) return OnkoNumeroita(static_cast<const QString&>(t));
  if (t.endsWith(u'.')) return OnkoNumeroita(t.left(t.size() - 1));
  const QString ennen = t.left(piste);
  const QString jalkeen = t.mid(piste + 1);
  if (!ennen.isEmpty() && !jalkeen.isEmpty()) return OnkoNumeroita(ennen) && OnkoNumeroita(jalkeen);
  return OnkoNumeroita(ennen.isEmpty() ? jalkeen : ennen);
}

bool OnkoKelvollinenVuosi(const QString& teksti, int alin, int ylin, bool naytaViesti) {
  const auto valissa = [&](double v) { return alin <= v && v <= ylin; };
  const auto kaksinumeroinen = [](double v) { return v >= 50 ? 1900 + v : 2000 + v; };
  bool kelpaa = false;
  const std::optional<double> arvo = text::parseNumber(teksti);
  if (arvo && teksti.size() <= 4) {
    if (valissa(*arvo)) {
      kelpaa = true;
    } else if (teksti.size() == 2) {
      kelpaa = valissa(kaksinumeroinen(*arvo));
    } else if (teksti.size() == 3 && teksti.startsWith(u'-')) {
      const std::optional<double> loppu = text::parseNumber(teksti.right(2));
      if (!loppu) return false;  // an error gives no without a message
      kelpaa = valissa(kaksinumeroinen(*loppu));
    }
  }
  if (!kelpaa && naytaViesti) warning(QStringLiteral("Ei ole kelvollinen vuosi."));
  return kelpaa;
}

bool OnkoKirjainTaiNumero(QChar merkki) {
  const char16_t c = merkki.unicode();
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'Ä' || c == u'Ö' || c == u'Å' || c == u'ä' || c == u'ö' || c == u'å';
}

QStringList KuukaudenNimet() {
  return {QStringLiteral("tammi"), QStringLiteral("helmi"),  QStringLiteral("maalis"),
          QStringLiteral("huhti"), QStringLiteral("touko"),  QStringLiteral("kesä"),
          QStringLiteral("heinä"), QStringLiteral("elo"),    QStringLiteral("syys"),
          QStringLiteral("loka"),  QStringLiteral("marras"), QStringLiteral("joulu")};
}

int KuukaudenNumero(const QString& teksti) {
  const QStringList nimet = KuukaudenNimet();
  for (int i = 0; i < nimet.size(); ++i) {
    if (teksti.compare(nimet[i], Qt::CaseInsensitive) == 0 ||
        teksti.compare(nimet[i] + QStringLiteral("kuu"), Qt::CaseInsensitive) == 0)
      return i + 1;
  }
  return 0;
}

bool TarkistaValilla(QLineEdit* kentta, int n) {
  double arvo = std::numeric_limits<double>::infinity();
  try {
    arvo = text::val(kentta->text());
  } catch (const Error&) {
    // Beyond any number: out of range.
  }
  if (arvo == 0) kentta->setText(QStringLiteral("0"));
  if (-n <= arvo && arvo <= n) return true;
  ui::beep();
  information(QStringLiteral(" Lukuarvon on oltava välillä ") + str(-n) + QStringLiteral(" - ") +
              str(n));
  if (kentta->isVisible()) kentta->setFocus();
  return false;
}

// ---------------------------------------------------------------- lists

int EnsimmainenValittu(const QListWidget* lista) {
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected()) return i;
  return -1;
}

int EtsiItemData(const QListWidget* lista, int arvo) {
  for (int i = 0; i < lista->count(); ++i)
    if (itemData(lista, i) == arvo) return i;
  return -1;
}

void ValitseItemData(QListWidget* lista, int arvo) {
  const int i = EtsiItemData(lista, arvo);
  if (i >= 0) lista->setCurrentRow(i, selectFlag(lista));
}

void ValitseItemDataYksin(QListWidget* lista, int arvo) {
  lista->clearSelection();
  for (int i = 0; i < lista->count(); ++i)
    if (itemData(lista, i) == arvo) lista->setCurrentRow(i, selectFlag(lista));
}

void ValitseRivi(QListWidget* lista, int rivi) {
  if (lista->count() == 0) return;
  rivi = std::max(rivi, 0);
  if (rivi < lista->count()) lista->setCurrentRow(rivi, selectFlag(lista));
}

void ValitseVainRivi(QListWidget* lista, int rivi) {
  lista->clearSelection();
  if (rivi >= 0 && rivi < lista->count()) lista->setCurrentRow(rivi, selectFlag(lista));
}

void PoistaValinnat(QListWidget* lista) {
  lista->clearSelection();
}

bool ValittuRiviTaiAinoa(const QListWidget* lista, int& rivi, int& data, bool naytaViestit) {
  if (lista->count() == 1) {
    rivi = 0;
    data = itemData(lista, 0);
    return true;
  }
  return EnsimmainenValittuRivi(lista, rivi, data, naytaViestit);
}

bool EnsimmainenValittuRivi(const QListWidget* lista, int& rivi, int& data, bool naytaViestit) {
  if (lista->count() == 0) {
    if (naytaViestit) information(QStringLiteral("Lista on tyhjä."));
    return false;
  }
  const int i = EnsimmainenValittu(lista);
  if (i < 0) {
    if (naytaViestit) information(QStringLiteral("Valitse haluamasi rivi listasta"));
    return false;
  }
  rivi = i;
  data = itemData(lista, i);
  return true;
}

int ValittujenRivienMaara(const QListWidget* lista, bool naytaViestit) {
  const int n = selectedCount(lista);
  if (naytaViestit) {
    if (lista->count() == 0) information(QStringLiteral("Lista on tyhjä."));
    if (n == 0) information(QStringLiteral("Valitse listasta haluamasi rivit."));
  }
  return n;
}

bool ValitutRivit(const QListWidget* lista, std::vector<int>& rivit, std::vector<int>& data,
                  bool naytaViestit) {
  if (lista->count() == 0) {
    if (naytaViestit) information(QStringLiteral("Lista on tyhjä."));
    return false;
  }
  if (lista->count() == 1) {
    rivit.push_back(0);
    data.push_back(itemData(lista, 0));
    return true;
  }
  bool lisatty = false;
  for (int i = 0; i < lista->count(); ++i) {
    if (!lista->item(i)->isSelected()) continue;
    rivit.push_back(i);
    data.push_back(itemData(lista, i));
    lisatty = true;
  }
  if (!lisatty && naytaViestit) information(QStringLiteral("Valitse listasta haluamasi rivit."));
  return lisatty;
}

bool ValittuYhdistelmarivi(const QComboBox* lista, int& rivi, int& data) {
  const int i = lista->currentIndex();
  if (i < 0) {
    information(QStringLiteral("Valitse haluamasi rivi pudotuslistasta."));
    return false;
  }
  rivi = i;
  data = lista->itemData(i, Qt::UserRole).toInt();
  return true;
}

}  // namespace ralvo
