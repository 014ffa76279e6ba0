// The cloud dialog's text table. Ids 10, 14, 16, 18, 19, 32 and 33 are not
// shown by any path but keep their rows so that the ids after them keep
// their numbers.
#include "CloudTexts.h"

namespace vt::cloudtext {

namespace {

// Rows are indexed by cloudtext::Id and must stay in id order, with one row for every id below
// kCount, including the unused ones. A row inserted in the middle would shift every later id onto
// the wrong text. A missing trailing row would still compile, because the rest of the array is
// zero-initialised, but text would then return a null pointer for those ids. Example:
// kNoClientConfigured is 39, the last of the kCount = 40 rows. Row 4 holds a %s that the caller
// must format with the platform name, and row 31 starts with a space because it is appended after
// other text.
const char* const kTexts[kCount][4] = {
    {"GOOGLE DRIVE - CLOUD SAVE", "GOOGLE DRIVE - CLOUD SAVE", "GOOGLE DRIVE - CLOUD SAVE", "GOOGLE DRIVE - CLOUD SAVE"},
    {"Sincronize seus dados de jogo entre", "Sync your game saves across", "Sincronizza i tuoi salvataggi tra",
     "Sincroniza tus partidas entre"},
    {"PC, Android e Nintendo Switch!", "PC, Android and Nintendo Switch!", "PC, Android e Nintendo Switch!",
     "PC, Android y Nintendo Switch!"},
    {"NUVEM (Google Drive):", "CLOUD (Google Drive):", "CLOUD (Google Drive):", "NUBE (Google Drive):"},
    {"LOCAL (%s):", "LOCAL (%s):", "LOCALE (%s):", "LOCAL (%s):"},
    {"Data: ", "Date: ", "Data: ", "Fecha: "},
    {"Nenhum backup encontrado na nuvem.", "No cloud backup found.", "Nessun backup trovato nel cloud.",
     "No se encontro copia en la nube."},
    {"Nenhum save local", "No local save", "Nessun salvataggio locale", "Ninguna partida local"},
    {"Status: Desconectado", "Status: Disconnected", "Stato: Disconnesso", "Estado: Desconectado"},
    {"STATUS: CONECTADO AO GOOGLE DRIVE", "STATUS: CONNECTED TO GOOGLE DRIVE", "STATO: CONNESSO A GOOGLE DRIVE",
     "ESTADO: CONECTADO A GOOGLE DRIVE"},
    {"Solicitando codigo de acesso ao Google...", "Requesting access code from Google...",
     "Richiesta codice di accesso a Google...", "Solicitando codigo de acceso a Google..."},
    {"1. No celular ou PC, acesse o link:", "1. On phone or PC, open the link:", "1. Su telefono o PC, apri il link:",
     "1. En celular o PC, entra al enlace:"},
    {"2. Digite este codigo de autorizacao:", "2. Enter this authorization code:",
     "2. Inserisci questo codice di autorizzazione:", "2. Ingresa este codigo de autorizacion:"},
    {"Aguardando confirmacao no navegador...", "Waiting for confirmation in browser...",
     "In attesa di conferma nel browser...", "Esperando confirmacion en el navegador..."},
    {"Empacotando e enviando saves para o Google Drive...", "Packing and uploading saves to Google Drive...",
     "Invio dei salvataggi su Google Drive...", "Empaquetando y enviando partidas a Google Drive..."},
    {"Backup enviado para o Google Drive com sucesso!", "Backup successfully uploaded to Google Drive!",
     "Backup caricato su Google Drive con successo!", "Copia enviada a Google Drive con exito!"},
    {"Baixando save da nuvem e restaurando arquivos...", "Downloading cloud save and restoring files...",
     "Download del salvataggio e ripristino file...", "Descargando partida de la nube y restaurando..."},
    {"Save restaurado com sucesso!", "Save successfully restored!", "Salvataggio ripristinato con successo!",
     "Partida restaurada con exito!"},
    {"Autorizacao cancelada ou expirada.", "Authorization cancelled or expired.", "Autorizzazione annullata o scaduta.",
     "Autorizacion cancelada o expirada."},
    {"Conta desconectada.", "Account disconnected.", "Account disconnesso.", "Cuenta desconectada."},
    {"ATENCAO: RESTAURAR SAVE DA NUVEM", "WARNING: RESTORE CLOUD SAVE", "ATTENZIONE: RIPRISTINA DA CLOUD",
     "ATENCION: RESTAURAR DE LA NUBE"},
    {"A restauracao substituira todos os saves locais", "Restoring will overwrite all local game saves",
     "Il ripristino sovrascrivera tutti i salvataggi locali",
     "La restauracion sobrescribira todas las partidas locales"},
    {"pelos dados salvos na sua nuvem Google Drive.", "with the backup stored on your Google Drive.",
     "con i dati salvati sul tuo Google Drive.", "con los datos guardados en tu Google Drive."},
    {"Se estiver em partida, o jogo sera reiniciado.", "If in-game, the match will be cleanly reset.",
     "Se sei in partita, il gioco sara riavviato.", "Si estas en partida, el juego se reiniciara."},
    {"CONECTAR", "CONNECT", "CONNETTI", "CONECTAR"},
    {"FECHAR", "CLOSE", "CHIUDI", "CERRAR"},
    {"CANCELAR", "CANCEL", "ANNULLA", "CANCELAR"},
    {"ENVIAR BACKUP", "UPLOAD BACKUP", "CARICA BACKUP", "SUBIR COPIA"},
    {"RESTAURAR", "RESTORE", "RIPRISTINA", "RESTAURAR"},
    {"CONFIRMAR", "CONFIRM", "CONFERMA", "CONFIRMAR"},
    {"DESCONECTAR", "DISCONNECT", "DISCONNETTI", "DESCONECTAR"},
    {" Nv.", " Lv.", " Liv.", " Nv."},
    {"Google Drive conectado!", "Google Drive connected!", "Google Drive connesso!", "¡Google Drive conectado!"},
    {"Conta Google Drive desconectada.", "Google Drive account disconnected.", "Account Google Drive disconnesso.",
     "Cuenta Google Drive desconectada."},
    {"Backup na nuvem realizado com sucesso!", "Cloud backup completed successfully!",
     "Backup su cloud completato con successo!", "¡Copia en la nube completada con exito!"},
    {"Erro ao enviar backup para a nuvem.", "Error uploading backup to cloud.", "Errore caricamento backup su cloud.",
     "Error al subir copia a la nube."},
    {"Save restaurado da nuvem!", "Save restored from cloud!", "Salvataggio ripristinato dal cloud!",
     "¡Partida restaurada de la nube!"},
    {"Erro ao baixar save da nuvem.", "Error downloading save from cloud.", "Errore download save da cloud.",
     "Error al descargar partida de la nube."},
    {"Save restaurado! Retornando ao menu principal...", "Save restored! Returning to title menu...",
     "Salvataggio ripristinato! Ritorno al menu principale...", "¡Partida restaurada! Volviendo al menú principal..."},
    // Shown in place of the status line when this build carries no OAuth client.
    {"Esta versao nao tem cliente Google configurado.", "This build has no Google client configured.",
     "Questa versione non ha un client Google configurato.", "Esta version no tiene un cliente Google configurado."},
};

}  // namespace

// Both arguments are checked or clamped before the lookup, so with a full table the result is
// never null and never read from outside the array.
const char* text(int id, int column) {
    // Example: text(40, 1) and text(-1, 1) both give "", so a caller passing a bad id draws
    // nothing instead of reading past the table.
    if (id < 0 || id >= kCount) return "";
    // An unknown column falls back to column 0 instead of failing; text(5, 7) gives the same
    // "Data: " as text(5, 0). cloud::text relies on this when langIndexOf yields an index outside
    // 0..3.
    if (column < 0 || column > 3) column = 0;
    // The pointer refers to a string literal, so it stays valid for the whole run and never needs
    // freeing or copying.
    return kTexts[id][column];
}

}  // namespace vt::cloudtext
