// The catalogue: every text a player reads, in every language the game speaks, one row an entry. An entry is
// found by its English words. "{0}" and "{1}" are the places of values; "one|other" holds the singular and the
// plural form, chosen by the first number put in. French sets a no-break space before ! ? and : as its
// typography asks, and every text keeps to Latin-1 letters, which every font the game packs has.
//
// The game's words, kept the same everywhere: gems are Juwelen, gemas, gemmes, gemas; power-ups are Power-ups,
// potenciadores, bonus, poderes; a continue is Fortsetzen, continuar, continuer, continuar; the shop is Shop,
// tienda, boutique, loja. The player is spoken to as a friend (du, tú, tu, você).
#include <array>
#include <string_view>
#include <unordered_map>

#include "platform/Text.h"

namespace lv {

namespace {

// Turns an English text into its wording in the player's language. The rows sit in one constant
// table; the first lookup builds a hash index over their English words, and later lookups reuse
// it. A lookup goes from the English words to a row, then from the language to a column of that
// row, and hands back a pointer into the table itself, so nothing is copied and the caller frees
// nothing. Placeholders and singular or plural forms come back exactly as written; filling them in
// and choosing between them is left to the caller. A second function lists the lookup keys.
struct Row {
    // The order of these fields is the order of the strings in each row below, as the rows are
    // filled by position and not by name. Two translations in the wrong order still compile and
    // would show up under each other's language. `en` is the lookup key as well as the English
    // text, so rewording it also means changing the code that asks for the old words.
    std::string_view en, de, es, fr, pt;
    // An entry with a singular and a plural form is found by `en`, its plural; this is its English as written.
    std::string_view enForms = {};
};

constexpr Row kRows[] = {
    // The in-game screen and its pause panel.
    {"PAUSED", "PAUSE", "PAUSA", "PAUSE", "PAUSADO"},
    {"Power-ups start when you resume", "Power-ups starten, sobald es weitergeht", "Los potenciadores se activan al reanudar",
     "Les bonus démarrent à la reprise", "Os poderes começam quando você voltar"},
    {"RESUME", "WEITER", "REANUDAR", "REPRENDRE", "RETOMAR"},
    {"X {0}", "X {0}", "X {0}", "X {0}", "X {0}"},
    {"x2", "x2", "x2", "x2", "x2"},
    // The power-ups' names, then their badges' short words while they run.
    {"x2 GEMS", "x2 JUWELEN", "x2 GEMAS", "x2 GEMMES", "x2 GEMAS"},
    {"AIMER", "ZIELHILFE", "MIRA", "VISEUR", "MIRA"},
    {"SHIELD", "SCHILD", "ESCUDO", "BOUCLIER", "ESCUDO"},
    {"MAGNET", "MAGNET", "IMÁN", "AIMANT", "ÍMÃ"},
    {"GRAVITY", "SCHWERKRAFT", "GRAVEDAD", "GRAVITÉ", "GRAVIDADE"},
    {"SAFETY NET", "FANGNETZ", "RED", "FILET", "REDE"},
    {"AIM", "ZIEL", "MIRA", "VISÉE", "MIRA"},
    {"NET", "NETZ", "RED", "FILET", "REDE"},
    {"{0}  {1}s", "{0}  {1}s", "{0}  {1}s", "{0}  {1}\u00A0s", "{0}  {1}s"},

    // The end of a run and the continue.
    {"GAME OVER", "GAME OVER", "FIN DEL JUEGO", "FIN DE PARTIE", "FIM DE JOGO"},
    {"SCORE", "PUNKTE", "PUNTOS", "SCORE", "PONTOS"},
    {"Highscore:     {0}", "Rekord:     {0}", "Récord:     {0}", "Record\u00A0:     {0}", "Recorde:     {0}"},
    {"Highscore at {0}%:  {1}", "Rekord bei {0}\u00A0%:  {1}", "Récord al {0}\u00A0%:  {1}", "Record à {0}\u00A0%\u00A0:  {1}",
     "Recorde a {0}%:  {1}"},
    {"CONTINUE?", "FORTSETZEN?", "¿CONTINUAR?", "CONTINUER\u00A0?", "CONTINUAR?"},
    {"Go on from where you fell", "Mach da weiter, wo du gefallen bist", "Sigue desde donde caíste", "Reprends où tu en étais",
     "Continue de onde você caiu"},
    {"PAY GEMS", "MIT JUWELEN", "PAGAR GEMAS", "PAYER EN GEMMES", "PAGAR GEMAS"},
    {"WATCH VIDEO", "VIDEO ANSEHEN", "VER VIDEO", "VOIR LA VIDÉO", "VER VÍDEO"},
    {"No video right now", "Gerade kein Video", "Ahora no hay video", "Pas de vidéo pour l'instant", "Nenhum vídeo agora"},
    {"Not enough gems", "Nicht genug Juwelen", "Faltan gemas", "Pas assez de gemmes", "Gemas insuficientes"},
    {"Tap anywhere to play again", "Tippe für die nächste Runde", "Toca la pantalla para jugar otra vez",
     "Touche l'écran pour rejouer", "Toque na tela para jogar de novo"},

    // The menu.
    {"LUMIVAX", "LUMIVAX", "LUMIVAX", "LUMIVAX", "LUMIVAX"},
    {"BEST  {0}", "REKORD  {0}", "RÉCORD  {0}", "RECORD  {0}", "RECORDE  {0}"},
    {"BEST AT {0}%  {1}", "REKORD BEI {0}\u00A0%  {1}", "RÉCORD AL {0}\u00A0%  {1}", "RECORD À {0}\u00A0%  {1}",
     "RECORDE A {0}%  {1}"},
    {"Pull the ball back and let go", "Zieh den Ball zurück und lass los", "Tira la bola hacia atrás y suelta",
     "Tire la balle en arrière et lâche", "Puxe a bola para trás e solte"},
    {"SOUND ON", "TON AN", "SONIDO SÍ", "SON ACTIF", "COM SOM"},
    {"SOUND OFF", "TON AUS", "SONIDO NO", "SON COUPÉ", "SEM SOM"},
    {"RATE", "BEWERTEN", "VALORAR", "NOTER", "AVALIAR"},
    {"SHARE", "TEILEN", "COMPARTIR", "PARTAGER", "COMPARTILHAR"},
    {"FOLLOW", "FOLGEN", "SEGUIR", "SUIVRE", "SEGUIR"},
    {"CREDITS", "CREDITS", "CRÉDITOS", "CRÉDITS", "CRÉDITOS"},
    {"MORE GAMES", "MEHR SPIELE", "MÁS JUEGOS", "PLUS DE JEUX", "MAIS JOGOS"},
    {"HOPVALE", "HOPVALE", "HOPVALE", "HOPVALE", "HOPVALE"},
    {"TAPQUELL", "TAPQUELL", "TAPQUELL", "TAPQUELL", "TAPQUELL"},
    {"Watch your best climb", "Sieh deinen besten Aufstieg", "Mira tu mejor subida", "Revois ta meilleure montée",
     "Veja sua melhor subida"},
    {"YOUR BEST CLIMB", "DEIN BESTER AUFSTIEG", "TU MEJOR SUBIDA", "TA MEILLEURE MONTÉE", "SUA MELHOR SUBIDA"},
    {"Score {0}", "Punkte {0}", "Puntos {0}", "Score {0}", "Pontos {0}"},
    {"As you played it, at the speed you choose. A touch stops it.",
     "So wie du gespielt hast, im Tempo deiner Wahl. Eine Berührung hält an.",
     "Tal como la jugaste, a la velocidad que elijas. Un toque la detiene.",
     "Telle que tu l'as jouée, à la vitesse choisie. Une touche l'arrête.",
     "Do jeito que você jogou, na velocidade que escolher. Um toque para."},
    {"{0}x", "{0}x", "{0}x", "{0}x", "{0}x"},
    {"Your best climb was recorded by another version and no longer plays the same",
     "Dein bester Aufstieg stammt aus einer anderen Version und läuft nicht mehr gleich ab",
     "Tu mejor subida se grabó con otra versión y ya no se reproduce igual",
     "Ta meilleure montée vient d'une autre version et ne se rejoue plus pareil",
     "Sua melhor subida foi gravada em outra versão e não se repete mais igual"},
    {"Your best climb was recorded on another kind of device and does not play the same here",
     "Dein bester Aufstieg stammt von einem anderen Gerätetyp und läuft hier nicht gleich ab",
     "Tu mejor subida se grabó en otro tipo de dispositivo y aquí no se reproduce igual",
     "Ta meilleure montée vient d'un autre type d'appareil et ne se rejoue pas pareil ici",
     "Sua melhor subida foi gravada em outro tipo de aparelho e não se repete igual aqui"},
    {"Your best climb no longer plays the same and cannot be shown",
     "Dein bester Aufstieg läuft nicht mehr gleich ab und kann nicht gezeigt werden",
     "Tu mejor subida ya no se reproduce igual y no se puede mostrar",
     "Ta meilleure montée ne se rejoue plus pareil et ne peut pas être montrée",
     "Sua melhor subida não se repete mais igual e não pode ser mostrada"},
    // The caption over a replay being watched.
    {"REPLAY {0}x", "WIEDERHOLUNG {0}x", "REPETICIÓN {0}x", "REPLAY {0}x", "REPLAY {0}x"},
    {"REPLAY ENDED", "WIEDERHOLUNG VORBEI", "REPETICIÓN TERMINADA", "REPLAY TERMINÉ", "REPLAY ENCERRADO"},
    {"Touch to stop", "Berühren zum Beenden", "Toca para detener", "Touche pour arrêter", "Toque para parar"},
    {"Touch to leave", "Berühren zum Verlassen", "Toca para salir", "Touche pour quitter", "Toque para sair"},
    // The course of the day: the menu's button, its panel and its share message.
    {"Today's course", "Tagesstrecke", "Ruta del día", "Parcours du jour", "Percurso do dia"},
    {"On today's course", "Auf der Tagesstrecke", "En la ruta del día", "Sur le parcours du jour", "No percurso do dia"},
    {"TODAY'S COURSE", "TAGESSTRECKE", "RUTA DEL DÍA", "PARCOURS DU JOUR", "PERCURSO DO DIA"},
    {"Course of {0}, the same for every player today", "Strecke vom {0}, heute für alle gleich",
     "Ruta del {0}, la misma hoy para todos", "Parcours du {0}, le même pour tous aujourd'hui",
     "Percurso de {0}, o mesmo para todos hoje"},
    {"TODAY'S BEST  {0}", "HEUTE BESTWERT  {0}", "MEJOR DE HOY  {0}", "MEILLEUR DU JOUR  {0}", "MELHOR DE HOJE  {0}"},
    {"Not climbed yet today", "Heute noch nicht geklettert", "Aún no la has subido hoy", "Pas encore grimpé aujourd'hui",
     "Ainda não subiu hoje"},
    {"LAST 30 DAYS", "LETZTE 30 TAGE", "ÚLTIMOS 30 DÍAS", "30 DERNIERS JOURS", "ÚLTIMOS 30 DIAS"},
    {"TODAY", "HEUTE", "HOY", "AUJOURD'HUI", "HOJE"},
    {"Climbed on {0} of the last 30 days; best {1} on {2}", "An {0} der letzten 30 Tage geklettert; Bestwert {1} am {2}",
     "Subida {0} de los últimos 30 días; mejor {1} el {2}", "Grimpé {0} des 30 derniers jours\u00A0; meilleur {1} le {2}",
     "Subiu em {0} dos últimos 30 dias; melhor {1} em {2}"},
    {"No course of the day climbed in the last 30 days", "In den letzten 30 Tagen keine Tagesstrecke geklettert",
     "Ninguna ruta del día subida en los últimos 30 días", "Aucun parcours du jour grimpé ces 30 derniers jours",
     "Nenhum percurso do dia nos últimos 30 dias"},
    {"PLAY TODAY'S COURSE", "TAGESSTRECKE SPIELEN", "JUGAR LA RUTA DEL DÍA", "JOUER LE PARCOURS DU JOUR",
     "JOGAR O PERCURSO DO DIA"},
    {"Score and course copied", "Punkte und Strecke kopiert", "Puntos y ruta copiados", "Score et parcours copiés",
     "Pontos e percurso copiados"},
    {"I climbed {0} on the course of {1} in Lumivax! Climb the same course today from \"Today's course\": \n {2}",
     "Ich habe {0} auf der Strecke vom {1} in Lumivax geschafft! Kletter heute dieselbe Strecke unter \"Tagesstrecke\": \n {2}",
     "¡Subí {0} en la ruta del {1} en Lumivax! Sube hoy la misma ruta desde \"Ruta del día\": \n {2}",
     "J'ai grimpé {0} sur le parcours du {1} dans Lumivax\u00A0! Grimpe le même aujourd'hui avec \"Parcours du jour\"\u00A0: \n "
     "{2}",
     "Subi {0} no percurso de {1} no Lumivax! Suba o mesmo percurso hoje em \"Percurso do dia\": \n {2}"},
    {"BACK", "ZURÜCK", "VOLVER", "RETOUR", "VOLTAR"},
    {"NOT NOW", "NICHT JETZT", "AHORA NO", "PLUS TARD", "AGORA NÃO"},
    {"ENJOYING IT?", "GEFÄLLT'S DIR?", "¿TE GUSTA?", "ÇA TE PLAÎT\u00A0?", "CURTINDO?"},
    {"If Lumivax makes you smile, a rating helps other players find it.",
     "Wenn dir Lumivax ein Lächeln schenkt, hilft eine Bewertung anderen, es zu finden.",
     "Si Lumivax te saca una sonrisa, una valoración ayuda a otros a encontrarlo.",
     "Si Lumivax te fait sourire, une note aide d'autres joueurs à le trouver.",
     "Se Lumivax te faz sorrir, uma avaliação ajuda outros jogadores a encontrá-lo."},
    {"\u2605 RATE LUMIVAX", "\u2605 LUMIVAX BEWERTEN", "\u2605 VALORAR LUMIVAX", "\u2605 NOTER LUMIVAX",
     "\u2605 AVALIAR LUMIVAX"},
    {"GAME", "SPIEL", "JUEGO", "JEU", "JOGO"},
    {"Lumivax Games", "Lumivax Games", "Lumivax Games", "Lumivax Games", "Lumivax Games"},
    {"DESIGN AND CODE", "DESIGN UND CODE", "DISEÑO Y CÓDIGO", "CONCEPTION ET CODE", "DESIGN E CÓDIGO"},
    {"The Lumivax team", "Das Lumivax-Team", "El equipo de Lumivax", "L'équipe Lumivax", "A equipe Lumivax"},
    {"SOUND", "TON", "SONIDO", "SON", "SOM"},
    {"Synthesised in the game", "Im Spiel synthetisiert", "Sintetizado en el juego", "Synthétisé dans le jeu",
     "Sintetizado no jogo"},
    {"BUILT WITH", "GEBAUT MIT", "HECHO CON", "RÉALISÉ AVEC", "FEITO COM"},
    {"SDL2, Box2D and SQLite", "SDL2, Box2D und SQLite", "SDL2, Box2D y SQLite", "SDL2, Box2D et SQLite", "SDL2, Box2D e SQLite"},
    {"GET GEMS", "JUWELEN HOLEN", "CONSIGUE GEMAS", "GAGNE DES GEMMES", "GANHE GEMAS"},
    {"YOUR GEMS", "DEINE JUWELEN", "TUS GEMAS", "TES GEMMES", "SUAS GEMAS"},
    {"Watch a short video and {0} gems are yours.",
     "Schau ein kurzes Video und {0} Juwel gehört dir.|Schau ein kurzes Video und {0} Juwelen gehören dir.",
     "Mira un video corto y {0} gema será tuya.|Mira un video corto y {0} gemas serán tuyas.",
     "Regarde une courte vidéo et gagne {0} gemme.|Regarde une courte vidéo et gagne {0} gemmes.",
     "Assista a um vídeo curto e ganhe {0} gema.|Assista a um vídeo curto e ganhe {0} gemas.",
     "Watch a short video and {0} gem is yours.|Watch a short video and {0} gems are yours."},
    {"+{0} GEMS", "+{0} JUWEL|+{0} JUWELEN", "+{0} GEMA|+{0} GEMAS", "+{0} GEMME|+{0} GEMMES", "+{0} GEMA|+{0} GEMAS",
     "+{0} GEM|+{0} GEMS"},
    {"High score and link copied", "Rekord und Link kopiert", "Récord y enlace copiados", "Record et lien copiés",
     "Recorde e link copiados"},
    {"Copied", "Kopiert", "Copiado", "Copié", "Copiado"},
    {"Im playing Lumivax! See if you can beat my high score of {0}! \n {1}",
     "Ich spiele Lumivax! Schaffst du mehr als meinen Rekord von {0}? \n {1}",
     "¡Estoy jugando a Lumivax! ¿Puedes superar mi récord de {0}? \n {1}",
     "Je joue à Lumivax\u00A0! Arriveras-tu à battre mon record de {0}\u00A0? \n {1}",
     "Estou jogando Lumivax! Será que você bate meu recorde de {0}? \n {1}"},

    // The settings screen's language row; the screen's other words come last.
    {"SYSTEM: {0}", "SYSTEM: {0}", "SISTEMA: {0}", "SYSTÈME\u00A0: {0}", "SISTEMA: {0}"},

    // Why progress is not being saved.
    {"Progress is not being saved: {0}", "Fortschritt wird nicht gespeichert: {0}", "El progreso no se está guardando: {0}",
     "Ta progression n'est pas sauvegardée\u00A0: {0}", "O progresso não está sendo salvo: {0}"},
    {"its folder cannot be created", "sein Ordner lässt sich nicht anlegen", "no se puede crear su carpeta",
     "son dossier ne peut pas être créé", "a pasta não pode ser criada"},
    {"its folder is not writable", "sein Ordner ist schreibgeschützt", "su carpeta no admite escritura",
     "son dossier est protégé en écriture", "a pasta não permite gravação"},
    {"the save file cannot be used", "die Speicherdatei ist unbrauchbar", "el archivo de guardado no se puede usar",
     "le fichier de sauvegarde est inutilisable", "o arquivo de salvamento não pode ser usado"},
    {"the save file is damaged", "die Speicherdatei ist beschädigt", "el archivo de guardado está dañado",
     "le fichier de sauvegarde est endommagé", "o arquivo de salvamento está danificado"},
    {"another copy of the game is running", "eine andere Kopie des Spiels läuft", "hay otra copia del juego abierta",
     "une autre copie du jeu est ouverte", "outra cópia do jogo está aberta"},
    {"the disk is full", "die Festplatte ist voll", "el disco está lleno", "le disque est plein", "o disco está cheio"},
    {"the save file cannot be written", "die Speicherdatei lässt sich nicht schreiben",
     "no se puede escribir el archivo de guardado", "le fichier de sauvegarde ne peut pas être écrit",
     "o arquivo de salvamento não pode ser gravado"},
    {"writing to the disk fails", "das Schreiben auf die Festplatte schlägt fehl", "falla la escritura en el disco",
     "l'écriture sur le disque échoue", "a gravação no disco falha"},

    // The return reminder's titles and messages.
    {"Bored?", "Langeweile?", "¿Te aburres?", "Tu t'ennuies\u00A0?", "Bateu o tédio?"},
    {"Come Back!", "Komm zurück!", "¡Vuelve!", "Reviens\u00A0!", "Volta aí!"},
    {"Time To Play", "Zeit zu spielen", "Hora de jugar", "C'est l'heure de jouer", "Hora de jogar"},
    {"Come Play!", "Komm spielen!", "¡Ven a jugar!", "Viens jouer\u00A0!", "Vem jogar!"},
    {"We Miss You", "Wir vermissen dich", "Te extrañamos", "Tu nous manques", "Sentimos sua falta"},
    {"You Know You Want To", "Du weißt, dass du willst", "Sabes que quieres", "Tu sais que tu en as envie", "Você sabe que quer"},

    // The shop.
    {"SHOP", "SHOP", "TIENDA", "BOUTIQUE", "LOJA"},
    {"BALL", "BALL", "BOLA", "BALLE", "BOLA"},
    {"PATTERN", "MUSTER", "DISEÑO", "MOTIF", "ESTAMPA"},
    {"PATTERN COLOUR", "MUSTERFARBE", "COLOR DEL DISEÑO", "COULEUR DU MOTIF", "COR DA ESTAMPA"},
    {"POWER-UPS", "POWER-UPS", "POTENCIADORES", "BONUS", "PODERES"},
    {"FREE!", "GRATIS!", "¡GRATIS!", "OFFERT\u00A0!", "GRÁTIS!"},
    {"PLAY", "SPIELEN", "JUGAR", "JOUER", "JOGAR"},

    // The settings screen: its choices, and what each shows.
    {"SETTINGS", "EINSTELLUNGEN", "AJUSTES", "RÉGLAGES", "AJUSTES"},
    {"HAPTICS", "VIBRATION", "VIBRACIÓN", "VIBRATIONS", "VIBRAÇÃO"},
    {"EFFECTS VOLUME", "LAUTSTÄRKE EFFEKTE", "VOLUMEN EFECTOS", "VOLUME DES EFFETS", "VOLUME DOS EFEITOS"},
    {"LOOPS VOLUME", "LAUTSTÄRKE LOOPS", "VOLUMEN BUCLES", "VOLUME DES BOUCLES", "VOLUME DOS LOOPS"},
    {"GAME SPEED", "SPIELTEMPO", "VELOCIDAD", "VITESSE DU JEU", "VELOCIDADE"},
    {"PULL SENSITIVITY", "ZUG-EMPFINDLICHKEIT", "SENSIBILIDAD", "SENSIBILITÉ DU TIR", "SENSIBILIDADE"},
    {"REDUCED MOTION", "WENIGER BEWEGUNG", "MENOS MOVIMIENTO", "MOINS D'ANIMATIONS", "MENOS MOVIMENTO"},
    {"LARGER TEXT", "GRÖSSERER TEXT", "TEXTO MÁS GRANDE", "TEXTE PLUS GRAND", "TEXTO MAIOR"},
    {"COLOUR-BLIND MODE", "FARBENBLIND-MODUS", "MODO DALTÓNICO", "MODE DALTONIEN", "MODO DALTÔNICO"},
    {"RETURN REMINDER", "ERINNERUNG", "RECORDATORIO", "RAPPEL", "LEMBRETE"},
    {"LANGUAGE", "SPRACHE", "IDIOMA", "LANGUE", "IDIOMA"},
    {"ON", "AN", "SÍ", "OUI", "SIM"},
    {"OFF", "AUS", "NO", "NON", "NÃO"},
    {"SILENT", "STUMM", "MUDO", "MUET", "MUDO"},
    {"{0}%", "{0}\u00A0%", "{0}\u00A0%", "{0}\u00A0%", "{0}%"},
};

// Returns a reference, so that every call sees the same map. The lookup below calls this twice,
// once for the search and once for the end, and iterators may only be compared when they belong to
// one container; returning a copy would break that test as well as rebuild the map's nodes on each
// call.
const std::unordered_map<std::string_view, const Row*>& index() {
    // A local static is filled by the lambda on the first call only, and the language makes other
    // threads that arrive meanwhile wait for it to finish. After that the map is const and lookups
    // only read it. The table is a compile-time constant, so it is already there even if the first
    // call comes from another static object's initialiser.
    static const std::unordered_map<std::string_view, const Row*> rows = [] {
        // Keys are views of the literals and values are pointers into `kRows`. Both live as long
        // as the program, so the map owns no text and its entries cannot outlive what they refer
        // to. Hashing and comparison go by the characters, not by the address, so a caller's text
        // matches from whatever buffer it comes.
        std::unordered_map<std::string_view, const Row*> out;
        // The loop variable has to be a reference: `&r` is stored, and the address of a
        // per-iteration copy would dangle once the loop moved on. `emplace` leaves an existing key
        // alone, so if two rows shared the same English, the first would answer lookups and the
        // later one would never be found, without any error.
        for (const Row& r : kRows) out.emplace(r.en, &r);
        return out;
    }();
    return rows;
}

}  // namespace

// Gives the text for the words in `english`, or null when no row has them. The match is exact,
// including case, spaces and placeholders: "Today's course" and "TODAY'S COURSE" are two rows, and
// "BEST  {0}" needs both of its spaces. For example, "SHOP" in French leads to "BOUTIQUE". The
// result points to static data, so it stays valid after the call and does not depend on the buffer
// behind `english`.
const std::string_view* catalogueEntry(Language language, std::string_view english) {
    // An entry with two forms is looked up by its plural alone: "+{0} GEMS" finds its row, while
    // "+{0} GEM" or the joined "one|other" text finds nothing.
    const auto found = index().find(english);
    // Null means the words are not in the catalogue, which differs from a row that was found.
    // Texts that read the same in every language, such as "x2" or "{0}x", have rows too, so
    // looking them up succeeds instead of ending here.
    if (found == index().end()) return nullptr;
    // This too must stay a reference into the table: the addresses of its fields are returned
    // below, and those of a local copy would be dead as soon as the function ended.
    const Row& r = *found->second;
    switch (language) {
        case Language::English:
            // Only English has a separate field for its forms, because `en` is taken up by the
            // key. "+{0} GEMS" therefore returns "+{0} GEM|+{0} GEMS", while "PAUSED", which has
            // no forms, returns the key itself.
            return r.enForms.empty() ? &r.en : &r.enForms;
        case Language::German:
            // The translations carry both forms in their own column, so no second field is
            // consulted: "+{0} GEMS" returns "+{0} JUWEL|+{0} JUWELEN" here, still joined by the
            // bar.
            return &r.de;
        case Language::Spanish:
            return &r.es;
        case Language::French:
            return &r.fr;
        case Language::Portuguese:
            // The column is returned without a look at its content. A row written with too few
            // strings would leave this last one empty, and the caller would get a valid pointer to
            // an empty text, not null.
            return &r.pt;
    }
    // Reached only for a language value with no case above, since each case returns. A new
    // language needs a column in `Row`, a string in each row and a case here; without the case,
    // all its lookups end in null, just as for unknown words.
    return nullptr;
}

// Lists the key of each row, in the order of the table. Each key can be passed back to
// `catalogueEntry`, which makes the list a way to walk the whole catalogue in any language.
std::vector<std::string_view> catalogueEntries() {
    std::vector<std::string_view> out;
    // Goes over the table and not the index, whose order is unspecified and which holds a repeated
    // key only once. It takes `en`, not `enForms`, so an entry with two forms appears as "+{0}
    // GEMS", the words that find it. The views refer to the literals and remain valid after the
    // vector is gone.
    for (const Row& r : kRows) out.push_back(r.en);
    return out;
}

}  // namespace lv
