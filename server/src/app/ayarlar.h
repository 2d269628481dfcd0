// Server settings: read from the environment and an optional config file
// (TABVELA_CONFIG, "NAME=value" lines; the environment wins), so no address,
// key or password is built into the binary. Keys are read from files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tabvela::sunucu {

struct Ayarlar {
  std::string dinlemeAdresi = "127.0.0.1";  // TABVELA_LISTEN
  uint16_t port = 8080;                      // TABVELA_PORT (0: any free port)
  std::string veritabaniUrl;                 // TABVELA_DATABASE_URL (libpq conninfo)
  std::string webKok;                        // TABVELA_WEB_ROOT: the web app build
  std::string panelKok;                      // TABVELA_PANEL_ROOT: the management panel's build
  std::string panelSunucuAdi = "panel.localhost";  // TABVELA_PANEL_HOST: the host the panel is served under
  std::string gocKlasoru;                    // TABVELA_MIGRATIONS: numbered SQL files
  int isParcacigi = 4;                       // TABVELA_THREADS
  int havuzBoyu = 8;                         // TABVELA_DB_POOL: database connections
  int havuzBeklemeMs = 5000;                 // TABVELA_DB_WAIT_MS: longest wait for a free connection (then 503)
  int sorguSuresiMs = 15000;                 // TABVELA_STATEMENT_TIMEOUT_MS: longest statement of a member's request
  std::string imzaAnahtari;                  // contents of TABVELA_JWT_KEY_FILE (signs access tokens)
  std::string istemciAnahtari;               // contents of TABVELA_CLIENT_KEY_FILE; empty: not checked
  std::string dogrulamaAnahtari;             // contents of TABVELA_CHALLENGE_KEY_FILE (signs bot-check challenges)
  int dogrulamaZorlugu = 17;                 // TABVELA_CHALLENGE_BITS: leading zero bits a bot-check token's SHA-256 needs
  std::string depoAnahtari;                  // contents of TABVELA_STORAGE_KEY_FILE (signs file links); empty: derived from the token key
  std::string postaKlasoru = "var/posta";    // TABVELA_MAIL_SPOOL: outgoing mail as files
  std::string smtpAdresi;                    // TABVELA_SMTP_ADRES: a relay as host:port; empty: the spool only
  std::string smtpKullanici, smtpParola;     // TABVELA_SMTP_CREDENTIALS_FILE: user, then password, one a line
  std::string postaGonderen = "tabvela@localhost";  // TABVELA_MAIL_FROM
  std::string depoKlasoru = "var/depo";      // TABVELA_STORAGE_DIR: stored files
  std::string genelAdres;                    // TABVELA_PUBLIC_URL: this server as the browser sees it
  std::string panelAdresi;                   // TABVELA_PANEL_URL: the management panel's public address (mail links)
  std::vector<std::string> corsKaynaklari;   // TABVELA_CORS_ORIGINS (comma list)
  std::vector<std::string> guvenilenVekiller;  // TABVELA_TRUSTED_PROXIES: reverse proxies whose X-Forwarded-For is believed
  std::vector<std::string> izinliBaglantilar;  // TABVELA_REDIRECT_ALLOW: allowed mail link targets (prefixes)
  int erisimSuresiSn = 3600;                 // TABVELA_ACCESS_TTL: access token lifetime
  int akisSiniri = 10;                       // TABVELA_STREAMS_PER_USER: open sync streams per account
  int kayitAdresSiniri = 20;                 // TABVELA_SIGNUPS_PER_ADDRESS: sign-ups per client address an hour
  int64_t depoKotasi = 1024ll << 20;         // TABVELA_STORAGE_QUOTA_MB: stored files per business, in bytes
  int grupAralikSn = 60;                     // TABVELA_GRUP_ARALIK_SN: seconds between the group worker's passes
};

// Reads the settings; throws std::invalid_argument with a readable message
// for a value that cannot be used (a port out of range, a missing URL, a key
// file that cannot be read or is too short).
Ayarlar ayarlariOku();

}  // namespace tabvela::sunucu
