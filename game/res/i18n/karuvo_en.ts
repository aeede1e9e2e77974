<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Hra na paměť pro dva hráče</source>
        <translation>A memory game for two players</translation>
    </message>
    <message>
        <source>About Karuvo</source>
        <translation>About Karuvo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>App</name>
    <message>
        <source>Cannot open &quot;%1&quot;: it is a folder.</source>
        <translation>Cannot open &quot;%1&quot;: it is a folder.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>Cannot open &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Nastavení se nepodařilo uložit do %1.</source>
        <translation>The settings could not be saved to %1.</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>řádek %1, sloupec %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>%1, otočená, karta %2</source>
        <translation>%1, turned, card %2</translation>
    </message>
    <message>
        <source>%1, odebraná</source>
        <translation>%1, taken</translation>
    </message>
    <message>
        <source>%1, rubem nahoru</source>
        <translation>%1, face down</translation>
    </message>
    <message>
        <source>Hrací plocha</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Otočit</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Nyní hraje: </source>
        <translation>Now playing: </translation>
    </message>
    <message>
        <source>Vítězí </source>
        <translation>The winner is </translation>
    </message>
    <message>
        <source>Remíza!</source>
        <translation>A draw!</translation>
    </message>
    <message>
        <source>Bitmapa nenalezena!</source>
        <translation>Bitmap not found!</translation>
    </message>
    <message>
        <source>Error loading bitmap</source>
        <translation>Error loading bitmap</translation>
    </message>
    <message>
        <source>%1 nenachází pár, karty se otáčejí zpět.</source>
        <translation>%1 finds no pair; the cards turn back.</translation>
    </message>
    <message>
        <source>Okraj hrací plochy.</source>
        <translation>Edge of the board.</translation>
    </message>
    <message>
        <source>%1 otáčí kartu %2 (řádek %3, sloupec %4).</source>
        <translation>%1 turns card %2 (row %3, column %4).</translation>
    </message>
    <message>
        <source>%1 bere pár, karta %2.</source>
        <translation>%1 takes the pair, card %2.</translation>
    </message>
    <message>
        <source>Skóre: %1 %2, %3 %4.</source>
        <translation>Score: %1 %2, %3 %4.</translation>
    </message>
    <message>
        <source>Zbývá párů: %1.</source>
        <translation>Pairs left: %1.</translation>
    </message>
    <message>
        <source>Žádná karta není otočená.</source>
        <translation>No card is face up.</translation>
    </message>
    <message>
        <source>Otočené karty: </source>
        <translation>Cards face up: </translation>
    </message>
    <message>
        <source>karta %1 (řádek %2, sloupec %3)</source>
        <translation>card %1 (row %2, column %3)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Hra</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Nová hra</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>Spustí novou hru</source>
        <translation>Starts a new game</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Nastavení programu</source>
        <translation>Changes the game&apos;s settings</translation>
    </message>
    <message>
        <source>K&amp;onec</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Konec hry</source>
        <translation>Quits the game</translation>
    </message>
    <message>
        <source>&amp;Zobrazit</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>Zobrazí nebo schová status bar</source>
        <translation>Shows or hides the status bar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;O programu Karuvo...</source>
        <translation>&amp;About Karuvo...</translation>
    </message>
    <message>
        <source>Zobrazí informace o programu</source>
        <translation>Shows information about the program</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Zvětšení &amp;100 %</source>
        <translation>Zoom &amp;100%</translation>
    </message>
    <message>
        <source>Zobrazí hru v původní velikosti</source>
        <translation>Shows the game at its original size</translation>
    </message>
    <message>
        <source>Zvětšení 1&amp;50 %</source>
        <translation>Zoom 1&amp;50%</translation>
    </message>
    <message>
        <source>Zobrazí hru o polovinu větší</source>
        <translation>Shows the game half as large again</translation>
    </message>
    <message>
        <source>Zvětšení &amp;200 %</source>
        <translation>Zoom &amp;200%</translation>
    </message>
    <message>
        <source>Zobrazí hru dvakrát větší</source>
        <translation>Shows the game twice as large</translation>
    </message>
    <message>
        <source>&amp;Přečíst stav hry</source>
        <translation>&amp;Read Game State</translation>
    </message>
    <message>
        <source>Přečte skóre, kdo hraje, zbývající páry a otočené karty</source>
        <translation>Reads out the score, who is playing, the pairs left and the cards face up</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
</context>
<context>
    <name>QtSettingsStore</name>
    <message>
        <source>Soubor nastavení %1 není obyčejný soubor: hra začíná s výchozím nastavením a nic do něj neuloží.</source>
        <translation>The settings file %1 is not a regular file: the game starts with its default settings and saves nothing into it.</translation>
    </message>
</context>
<context>
    <name>ResultDialog</name>
    <message>
        <source>Výsledek</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>GRATULACE</source>
        <translation>CONGRATULATIONS</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Zvolte nastavení hry:</source>
        <translation>Choose the game&apos;s settings:</translation>
    </message>
    <message>
        <source>Karuvo</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Rychlost otáčení (ms)</source>
        <translation>Turn delay (ms)</translation>
    </message>
    <message>
        <source>Rychlost otáčení (ms), %1 až %2</source>
        <translation>Turn delay (ms), %1 to %2</translation>
    </message>
    <message>
        <source>O %1 ms déle</source>
        <translation>%1 ms longer</translation>
    </message>
    <message>
        <source>O %1 ms kratší</source>
        <translation>%1 ms shorter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Úroveň %1 ze 3: počítač zahraje pár, který zná, ve %2 tazích ze 100. Úroveň 1 je nejsilnější soupeř, úroveň 3 nejslabší. Kliknutím nebo mezerníkem další úroveň.</source>
        <translation>Level %1 of 3: the computer plays a pair it knows in %2 of 100 moves. Level 1 is the strongest opponent, level 3 the weakest. Click or press Space for the next level.</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>Za hráče 2 hraje počítač</source>
        <translation>The computer plays player 2</translation>
    </message>
    <message>
        <source>Zaškrtnuto: za hráče 2 hraje počítač. Přeškrtnutý počítač: hraje člověk. Kliknutím nebo mezerníkem přepnete.</source>
        <translation>Checked: the computer plays player 2. Crossed out: a person does. Click or press Space to change.</translation>
    </message>
    <message>
        <source>Úroveň počítače %1 ze 3</source>
        <translation>Computer level %1 of 3</translation>
    </message>
    <message>
        <source>Všechny soubory (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Obrázek s lícy karet</source>
        <translation>Picture of the card faces</translation>
    </message>
    <message>
        <source>Vybrat soubor…</source>
        <translation>Choose a file…</translation>
    </message>
    <message>
        <source>Bitmapy (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
</context>
</TS>
