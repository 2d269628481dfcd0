#include "app/screens/acilis.h"

#include "app/base/html.h"

namespace tabvela::screens {

std::string acilisEkrani(const AcilisBilgisi& bilgi) {
  using base::htmlKacis;
  return "<main class=\"acilis\" data-ekran=\"acilis\">"
         "<h1>Tabvela</h1>"
         "<p class=\"acilis-durum\">Kasa hazır</p>"
         "<p class=\"acilis-surum\">Sürüm " + htmlKacis(bilgi.surum) +
         " · Yerel veritabanı " + htmlKacis(bilgi.motorSurumu) + "</p>"
         "</main>";
}

}  // namespace tabvela::screens
