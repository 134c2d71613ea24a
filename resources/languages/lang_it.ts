<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AddHandleDialog</name>
    <message>
        <source>Add handle</source>
        <translation>Aggiungi cursore</translation>
    </message>
    <message>
        <source>Velocity Value</source>
        <translation>Valore di velocità</translation>
    </message>
    <message>
        <source>error message</source>
        <translation>messaggio di errore</translation>
    </message>
    <message>
        <source>ERROR. The range has no room for another handle.</source>
        <translation>ERRORE. L'intervallo non ha spazio per un altro cursore.</translation>
    </message>
    <message>
        <source>ERROR. Color already set for this value.</source>
        <translation>ERRORE. Colore già impostato per questo valore.</translation>
    </message>
</context>
<context>
    <name>ColorPaletteWidget</name>
    <message>
        <source>Selected Handle</source>
        <translation>Cursore selezionato</translation>
    </message>
    <message>
        <source>Value: </source>
        <translation>Valore: </translation>
    </message>
    <message>
        <source>Set Selected Slider Color </source>
        <translation>Colore del cursore selezionato </translation>
    </message>
    <message>
        <source>Delete Selected Slider </source>
        <translation>Elimina il cursore selezionato </translation>
    </message>
    <message>
        <source>Add Slider </source>
        <translation>Aggiungi cursore </translation>
    </message>
    <message>
        <source>Pick a color</source>
        <translation>Scegli un colore</translation>
    </message>
</context>
<context>
    <name>Confirm_File_Replace</name>
    <message>
        <source>Confirm file replace</source>
        <translation>Conferma la sostituzione del file</translation>
    </message>
    <message>
        <source>The following file already exists. Do you want to replace it?

</source>
        <translation>Il file seguente esiste già. Vuoi sostituirlo?

</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>morvelian Licence</source>
        <translation>Licenza di morvelian</translation>
    </message>
    <message>
        <source>Open source license</source>
        <translation>Licenza open source</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>DialogSetGeometry</name>
    <message>
        <source>Set survey geometry - Dialog</source>
        <translation>Imposta la geometria del rilievo - Finestra</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Load Shots Geometry</source>
        <translation>Carica la geometria degli scoppi</translation>
    </message>
    <message>
        <source>Save Shots Geometry</source>
        <translation>Salva la geometria degli scoppi</translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Salva la geometria</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>File di geometria non valido.</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Apri la geometria</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>Formato CSV (*.csv)</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Apri tracce sismiche</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>Formato SEG2 (*.sg2 *.dat *.seg2);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>These files could not be read as SEG-2 shots or hold no traces; nothing was added for them:
%1</source>
        <translation>Questi file non si possono leggere come scoppi SEG-2 o non contengono tracce; non è stato aggiunto nulla:
%1</translation>
    </message>
    <message>
        <source>Shot ID</source>
        <translation>Scoppio</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nome del file</translation>
    </message>
    <message>
        <source>File name DX:</source>
        <translation>Nome del file DX:</translation>
    </message>
    <message>
        <source>File name SX:</source>
        <translation>Nome del file SX:</translation>
    </message>
    <message>
        <source>Geophone geometry ID:</source>
        <translation>Geometria dei geofoni:</translation>
    </message>
    <message>
        <source>Shot position:</source>
        <translation>Posizione dello scoppio:</translation>
    </message>
    <message>
        <source>Geometry ID:</source>
        <translation>Geometria:</translation>
    </message>
    <message>
        <source>Shots Geometry (*.csv)</source>
        <translation>Geometria degli scoppi (*.csv)</translation>
    </message>
    <message>
        <source>Invalid shot file.</source>
        <translation>File degli scoppi non valido.</translation>
    </message>
    <message>
        <source>Shot positions in the file: %1; shots in the survey: %2. The file needs one line per shot, in the order of the list.</source>
        <translation>Posizioni degli scoppi nel file: %1; scoppi del rilievo: %2. Il file deve avere una riga per scoppio, nell'ordine dell'elenco.</translation>
    </message>
</context>
<context>
    <name>DrawAllTracesWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>GeometryCsv</name>
    <message>
        <source>Error Message</source>
        <translation>Messaggio di errore</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Il file non si può aprire.</translation>
    </message>
    <message>
        <source>Line %1: "%2" is not a number.</source>
        <translation>Riga %1: "%2" non è un numero.</translation>
    </message>
    <message>
        <source>Line %1 does not hold two numbers: "%2".</source>
        <translation>La riga %1 non contiene due numeri: "%2".</translation>
    </message>
    <message>
        <source>The file could not be read to its end.</source>
        <translation>Il file non si è potuto leggere fino in fondo.</translation>
    </message>
    <message>
        <source>The file could not be written completely.</source>
        <translation>Il file non si è potuto scrivere per intero.</translation>
    </message>
    <message>
        <source>The shot names and positions differ in number.</source>
        <translation>I nomi e le posizioni degli scoppi sono in numero diverso.</translation>
    </message>
    <message>
        <source>The shot name "%1" contains the separator; choose another separator.</source>
        <translation>Il nome dello scoppio "%1" contiene il separatore; scegli un altro separatore.</translation>
    </message>
    <message>
        <source>Line %1 holds more than the two numbers x and z: "%2".</source>
        <translation>La riga %1 contiene più dei due numeri x e z: "%2".</translation>
    </message>
</context>
<context>
    <name>KmlExport</name>
    <message>
        <source>Geographical coordinates are missing, data cannot be exported in KML format</source>
        <translation>Mancano le coordinate geografiche, i dati non possono essere esportati in formato KML</translation>
    </message>
    <message>
        <source>The coordinate system EPSG:%1 cannot be used: %2</source>
        <translation>Il sistema di coordinate EPSG:%1 non può essere usato: %2</translation>
    </message>
    <message>
        <source>The point %1 m along the line cannot be placed on the map (EPSG:%2).</source>
        <translation>Il punto a %1 m lungo la linea non può essere posizionato sulla mappa (EPSG:%2).</translation>
    </message>
    <message>
        <source>There is no velocity model to export.</source>
        <translation>Non c'è alcun modello di velocità da esportare.</translation>
    </message>
</context>
<context>
    <name>MyTableWidget</name>
    <message>
        <source>Column Limit Exceeded</source>
        <translation>Limite di colonne superato</translation>
    </message>
    <message>
        <source>The total number of columns in the model exceeds the limit.</source>
        <translation>Il numero totale di colonne supera quello della tabella.</translation>
    </message>
</context>
<context>
    <name>OtteWriter</name>
    <message>
        <source>The survey has no shot: there is nothing to write into an exchange file.</source>
        <translation>Il rilievo non ha scoppi: non c'è nulla da scrivere in un file di scambio.</translation>
    </message>
    <message>
        <source>Spread %1 has no receivers: the exchange file could not be read back.</source>
        <translation>Lo stendimento %1 non ha ricevitori: il file di scambio non potrebbe essere riletto.</translation>
    </message>
    <message>
        <source>Shot %1 belongs to no spread: the exchange file could not be read back.</source>
        <translation>Lo scoppio %1 non appartiene ad alcuno stendimento: il file di scambio non potrebbe essere riletto.</translation>
    </message>
    <message>
        <source>Shot %1 has no picks: the exchange file could not be read back.</source>
        <translation>Lo scoppio %1 non ha picking: il file di scambio non potrebbe essere riletto.</translation>
    </message>
    <message>
        <source>The survey holds a position or a pick that is not a number: the exchange file could not be read back.</source>
        <translation>Il rilievo contiene una posizione o un picking che non è un numero: il file di scambio non potrebbe essere riletto.</translation>
    </message>
    <message>
        <source>Shot %1 has not one pick per receiver of its spread: the exchange file could not be read back.</source>
        <translation>Lo scoppio %1 non ha un picking per ogni ricevitore del suo stendimento: il file di scambio non potrebbe essere riletto.</translation>
    </message>
</context>
<context>
    <name>PaletteDialog</name>
    <message>
        <source>Palette Settings</source>
        <translation>Impostazioni della tavolozza</translation>
    </message>
    <message>
        <source>Create New Palette</source>
        <translation>Crea una nuova tavolozza</translation>
    </message>
    <message>
        <source>Load palettes from files</source>
        <translation>Carica tavolozze da file</translation>
    </message>
    <message>
        <source>Save the selected palette to a file</source>
        <translation>Salva su file la tavolozza selezionata</translation>
    </message>
    <message>
        <source>Delete Palette</source>
        <translation>Elimina la tavolozza</translation>
    </message>
    <message>
        <source>Rename Palette</source>
        <translation>Rinomina la tavolozza</translation>
    </message>
    <message>
        <source>Save new palette as :</source>
        <translation>Salva la nuova tavolozza come:</translation>
    </message>
    <message>
        <source>Open Palette</source>
        <translation>Apri tavolozza</translation>
    </message>
    <message>
        <source>Morvelian Palette (*.xml)</source>
        <translation>Tavolozza Morvelian (*.xml)</translation>
    </message>
    <message>
        <source>Error while loading palette.</source>
        <translation>Errore durante il caricamento della tavolozza.</translation>
    </message>
    <message>
        <source>Save Palette</source>
        <translation>Salva tavolozza</translation>
    </message>
    <message>
        <source>Error while saving palette.</source>
        <translation>Errore durante il salvataggio della tavolozza.</translation>
    </message>
</context>
<context>
    <name>PictureSet</name>
    <message>
        <source>Writing the pictures...</source>
        <translation>Scrittura delle immagini...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Immagini</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>Scrittura di %1</translation>
    </message>
</context>
<context>
    <name>ProgressTomography_Dialog</name>
    <message>
        <source>Running tomography ...</source>
        <translation>Tomografia in corso ...</translation>
    </message>
    <message>
        <source>Completed iteration </source>
        <translation>Iterazione completata </translation>
    </message>
    <message>
        <source>Stopping ...</source>
        <translation>Arresto in corso ...</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Chiudi senza salvare</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Salva tutti</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Sì &amp;a tutti</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o a tutti</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Ripristina valori predefiniti</translation>
    </message>
</context>
<context>
    <name>RefractionProcessingDialog</name>
    <message>
        <source>Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>La velocità è minore di zero almeno in un ricevitore. Il profilo potrebbe non essere accurato. Controllare i dati di ingresso </translation>
    </message>
    <message>
        <source>Strong lateral velocity variations. The profile may not be accurate.</source>
        <translation>Forti variazioni laterali di velocità. Il profilo potrebbe non essere accurato.</translation>
    </message>
    <message>
        <source>The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>La funzione Tg è minore di zero almeno in un ricevitore. Il profilo potrebbe non essere accurato. Controllare i dati di ingresso </translation>
    </message>
    <message>
        <source>The velocity of layer %1 is not above the velocity of the layer above it at least at one receiver. The refractor is not shown there. Please check input data </source>
        <translation>La velocità dello strato %1 non supera quella dello strato sovrastante almeno in un ricevitore. Il rifrattore non è mostrato in quel punto. Controllare i dati di ingresso </translation>
    </message>
    <message>
        <source>The second refractor lies at or above the first one at least at one receiver. The second refractor is not shown there. Please check input data </source>
        <translation>Il secondo rifrattore si trova alla stessa profondità del primo o sopra di esso almeno in un ricevitore. Il secondo rifrattore non è mostrato in quel punto. Controllare i dati di ingresso </translation>
    </message>
    <message>
        <source>Refractor %1: the shot index %2 names no shot of the survey.</source>
        <translation>Rifrattore %1: l'indice di scoppio %2 non corrisponde ad alcuno scoppio del rilievo.</translation>
    </message>
    <message>
        <source>Refractor %1: the reciprocal shot %2 is disabled. Enable it or choose another pair.</source>
        <translation>Rifrattore %1: lo scoppio reciproco %2 è disabilitato. Abilitarlo o scegliere un'altra coppia.</translation>
    </message>
    <message>
        <source>Refractor %1: the direct shot %2 has fewer than two picks of this refractor at distinct receivers beyond it. Tag more picks or choose another pair.</source>
        <translation>Rifrattore %1: lo scoppio diretto %2 ha meno di due picking di questo rifrattore in ricevitori distinti oltre lo scoppio. Assegnare altri picking o scegliere un'altra coppia.</translation>
    </message>
    <message>
        <source>Refractor %1: the reverse shot %2 has fewer than two picks of this refractor at distinct receivers before it. Tag more picks or choose another pair.</source>
        <translation>Rifrattore %1: lo scoppio inverso %2 ha meno di due picking di questo rifrattore in ricevitori distinti prima dello scoppio. Assegnare altri picking o scegliere un'altra coppia.</translation>
    </message>
    <message>
        <source>Refractor %1: the velocity-analysis function (tV) could not be computed for any XY distance.</source>
        <translation>Rifrattore %1: la funzione di analisi della velocità (tV) non è calcolabile per alcuna distanza XY.</translation>
    </message>
    <message>
        <source>Refractor %1: the time-depth function (tG) could not be computed for any XY distance.</source>
        <translation>Rifrattore %1: la funzione tempo-profondità (tG) non è calcolabile per alcuna distanza XY.</translation>
    </message>
    <message>
        <source>No layer-1 picks: tag at least two direct-wave picks on one side of a shot.</source>
        <translation>Nessun picking dello strato 1: assegnare almeno due picking dell'onda diretta su un lato di uno scoppio.</translation>
    </message>
    <message>
        <source>No layer-%1 picks: tag at least two picks of this layer on one side of a shot.</source>
        <translation>Nessun picking dello strato %1: assegnare almeno due picking di questo strato su un lato di uno scoppio.</translation>
    </message>
    <message>
        <source>The refractor velocity could not be computed: the velocity-analysis function does not grow along the line.</source>
        <translation>La velocità del rifrattore non è calcolabile: la funzione di analisi della velocità non cresce lungo la linea.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>T-x curves</source>
        <translation>Curve T-x</translation>
    </message>
    <message>
        <source>Select layer:</source>
        <translation>Seleziona lo strato:</translation>
    </message>
    <message>
        <source>Build profiles</source>
        <translation>Costruisci i profili</translation>
    </message>
    <message>
        <source>Phantoming</source>
        <translation>Phantoming</translation>
    </message>
    <message>
        <source>Show layer:</source>
        <translation>Mostra lo strato:</translation>
    </message>
    <message>
        <source>Editable</source>
        <translation>Modificabile</translation>
    </message>
    <message>
        <source>tV/tG</source>
        <translation>tV/tG</translation>
    </message>
    <message>
        <source>Velocity/Profile</source>
        <translation>Velocità/Profilo</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the second layer</source>
        <translation>Selezionare gli scoppi reciproci per il secondo strato</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the third layer</source>
        <translation>Selezionare gli scoppi reciproci per il terzo strato</translation>
    </message>
    <message>
        <source>Export refraction profile</source>
        <translation>Esporta il profilo a rifrazione</translation>
    </message>
    <message>
        <source>Png image (*.png)</source>
        <translation>Immagine PNG (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written to %1.</source>
        <translation>Non è stato possibile scrivere l'immagine in %1.</translation>
    </message>
    <message>
        <source>Export refraction data</source>
        <translation>Esporta i dati a rifrazione</translation>
    </message>
    <message>
        <source>Comma separated values (*.csv)</source>
        <translation>Valori separati da virgola (*.csv)</translation>
    </message>
    <message>
        <source>The refraction data could not be written to %1: %2</source>
        <translation>Non è stato possibile scrivere i dati a rifrazione in %1: %2</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Tempi di arrivo</translation>
    </message>
    <message>
        <source>time (ms)</source>
        <translation>tempo (ms)</translation>
    </message>
    <message>
        <source>Phantom travel times</source>
        <translation>Tempi fantasma</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Refraction Profile</source>
        <translation>Profilo a rifrazione</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>There is no refraction profile to export yet: press "Build profiles" first.</source>
        <translation>Non c'è ancora un profilo a rifrazione da esportare: premere prima "Costruisci i profili".</translation>
    </message>
    <message>
        <source>Assign the layers first: no enabled shot has picks assigned to layer 2, the first refractor.
On the "%1" tab choose the layer in "%2", then click the first and the last pick of each stretch of picks that belongs to it.</source>
        <translation>Assegnare prima gli strati: nessuno scoppio abilitato ha picking assegnati allo strato 2, il primo rifrattore.
Nella scheda "%1" scegliere lo strato in "%2", poi fare clic sul primo e sull'ultimo picking di ogni tratto di picking che vi appartiene.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Ops! Something wrong writing ODT file</source>
        <translation>Ops! Qualcosa è andato storto scrivendo il file ODT</translation>
    </message>
    <message>
        <source>The PDF report could not be started.</source>
        <translation>Non è stato possibile iniziare il rapporto PDF.</translation>
    </message>
    <message>
        <source>The PDF report could not be completed.</source>
        <translation>Non è stato possibile completare il rapporto PDF.</translation>
    </message>
    <message>
        <source>Shot:</source>
        <translation>Scoppio:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Quota</translation>
    </message>
    <message>
        <source>Geophones:</source>
        <translation>Geofoni:</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Est</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Nord</translation>
    </message>
    <message>
        <source>First:</source>
        <translation>Primo:</translation>
    </message>
    <message>
        <source>Last:</source>
        <translation>Ultimo:</translation>
    </message>
    <message>
        <source>ID:geophone#</source>
        <translation>ID:geofono#</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source> Observed TravelTime / Compuded TravelTime</source>
        <translation> Tempo di percorso osservato / Tempo di percorso calcolato</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read: the report was not written.</source>
        <translation>L'immagine %1 non può essere letta: il rapporto non è stato scritto.</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>the starting model fits the picks to their uncertainty</source>
        <translation>il modello iniziale si accorda con i picking entro la loro incertezza</translation>
    </message>
    <message>
        <source>the picks' uncertainty set for the survey</source>
        <translation>l'incertezza dei picking impostata per il rilievo</translation>
    </message>
    <message>
        <source>none: the picks tell no uncertainty</source>
        <translation>nessuna: i picking non indicano alcuna incertezza</translation>
    </message>
    <message>
        <source>the picks' uncertainty estimated from </source>
        <translation>l'incertezza dei picking stimata da </translation>
    </message>
    <message>
        <source>no correction lowers the misfit</source>
        <translation>nessuna correzione riduce lo scarto</translation>
    </message>
    <message>
        <source>the misfit stopped falling</source>
        <translation>lo scarto ha smesso di diminuire</translation>
    </message>
    <message>
        <source>the misfit reached </source>
        <translation>lo scarto ha raggiunto </translation>
    </message>
    <message>
        <source>no step asked for</source>
        <translation>nessun passo richiesto</translation>
    </message>
    <message>
        <source>reciprocal times</source>
        <translation>i tempi reciproci</translation>
    </message>
    <message>
        <source>all steps done</source>
        <translation>tutti i passi eseguiti</translation>
    </message>
    <message>
        <source>pick roughness</source>
        <translation>l'irregolarità dei picking</translation>
    </message>
    <message>
        <source>Elapsed time: [s] %1
</source>
        <translation>Tempo trascorso: [s] %1
</translation>
    </message>
    <message>
        <source>RMSE: [ms] %1; [%] %2
</source>
        <translation>RMSE: [ms] %1; [%] %2
</translation>
    </message>
    <message>
        <source>MaxError: [ms] %1; [%] %2
</source>
        <translation>Errore massimo: [ms] %1; [%] %2
</translation>
    </message>
    <message>
        <source>Attenuation RMSE: [dB] %1; [%] %2
</source>
        <translation>RMSE dell'attenuazione: [dB] %1; [%] %2
</translation>
    </message>
    <message>
        <source>Stopped by the user after %1 of %2 iterations%3.
</source>
        <translation>Fermata dall'utente dopo %1 di %2 iterazioni%3.
</translation>
    </message>
    <message>
        <source>: the model is that of the last whole iteration</source>
        <translation>: il modello è quello dell'ultima iterazione completa</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 iterations: %3.
</source>
        <translation>Fermata dopo %1 di %2 iterazioni: %3.
</translation>
    </message>
</context>
<context>
    <name>SWavesLoader</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Add S Waves SX</source>
        <translation>Aggiungi onde S SX</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Rimuovi i selezionati</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Add S Waves DX</source>
        <translation>Aggiungi onde S DX</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Load S Waves</source>
        <translation>Carica le onde S</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Shot Position X</source>
        <translation>Posizione X dello scoppio</translation>
    </message>
    <message>
        <source>Shot Position Y</source>
        <translation>Posizione Y dello scoppio</translation>
    </message>
    <message>
        <source>Geophone geometry ID</source>
        <translation>Geometria dei geofoni</translation>
    </message>
    <message>
        <source>Geometry ID</source>
        <translation>Geometria</translation>
    </message>
    <message>
        <source>Geophones</source>
        <translation>Geofoni</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Apri tracce sismiche</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>Formato SEG2 (*.sg2 *.dat *.seg2);;Tutti i file (*)</translation>
    </message>
    <message>
        <source> is already in. 
Ignored.</source>
        <translation> è già presente. 
Ignorato.</translation>
    </message>
    <message>
        <source> is already in, but as an opposite wave. 
</source>
        <translation> è già presente, ma come onda opposta. 
</translation>
    </message>
    <message>
        <source>Remove it before loading it again.</source>
        <translation>Rimuovilo prima di caricarlo di nuovo.</translation>
    </message>
    <message>
        <source> cannot be read as SEG-2 or holds no traces. 
Ignored.</source>
        <translation> non si può leggere come SEG-2 o non contiene tracce. 
Ignorato.</translation>
    </message>
    <message>
        <source>No SX Traces.</source>
        <translation>Nessuna traccia SX.</translation>
    </message>
    <message>
        <source>No DX Traces.</source>
        <translation>Nessuna traccia DX.</translation>
    </message>
    <message>
        <source>The number of DX and SX Traces does not match.</source>
        <translation>Il numero di tracce DX e SX non corrisponde.</translation>
    </message>
    <message>
        <source>Multiple DX Traces have the same shot.</source>
        <translation>Più tracce DX hanno lo stesso scoppio.</translation>
    </message>
    <message>
        <source>Multiple SX Traces have the same shot.</source>
        <translation>Più tracce SX hanno lo stesso scoppio.</translation>
    </message>
    <message>
        <source>Shots or geophone IDs do not match (DX &lt;--&gt; SX).</source>
        <translation>Scoppi o geometrie dei geofoni non corrispondono (DX &lt;--&gt; SX).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 esiste già.
Vuoi sostituirlo?</translation>
    </message>
</context>
<context>
    <name>SaveProjectLogDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>SAVED XML</source>
        <translation>XML SALVATO</translation>
    </message>
    <message>
        <source>Saving grid...</source>
        <translation>Salvataggio della griglia...</translation>
    </message>
    <message>
        <source>SAVED TRACES</source>
        <translation>TRACCE SALVATE</translation>
    </message>
    <message>
        <source>Saving palettes...</source>
        <translation>Salvataggio delle palette...</translation>
    </message>
    <message>
        <source>SAVED GRID</source>
        <translation>GRIGLIA SALVATA</translation>
    </message>
    <message>
        <source>Saving traces...</source>
        <translation>Salvataggio delle tracce...</translation>
    </message>
    <message>
        <source>SAVED PALETTES</source>
        <translation>PALETTE SALVATE</translation>
    </message>
    <message>
        <source>Compressing...</source>
        <translation>Compressione...</translation>
    </message>
    <message>
        <source>COMPRESSED</source>
        <translation>COMPRESSO</translation>
    </message>
    <message>
        <source>Removing temporary files...</source>
        <translation>Rimozione dei file temporanei...</translation>
    </message>
    <message>
        <source>Loaded XML</source>
        <translation>XML caricato</translation>
    </message>
    <message>
        <source>Loading grid...</source>
        <translation>Caricamento della griglia...</translation>
    </message>
    <message>
        <source>Loaded TRACES</source>
        <translation>Tracce caricate</translation>
    </message>
    <message>
        <source>Loading palettes...</source>
        <translation>Caricamento delle palette...</translation>
    </message>
    <message>
        <source>Loaded GRID</source>
        <translation>Griglia caricata</translation>
    </message>
    <message>
        <source>Loading traces...</source>
        <translation>Caricamento delle tracce...</translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation>Estratto</translation>
    </message>
    <message>
        <source>Loading XML</source>
        <translation>Caricamento dell'XML</translation>
    </message>
    <message>
        <source>Loaded PALETTES</source>
        <translation>Palette caricate</translation>
    </message>
    <message>
        <source>COMPLETED</source>
        <translation>COMPLETATO</translation>
    </message>
    <message>
        <source>Reading trace file %1 of %2</source>
        <translation>Lettura del file di tracce %1 di %2</translation>
    </message>
    <message>
        <source>Saving trace file %1 of %2</source>
        <translation>Salvataggio del file di tracce %1 di %2</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annullamento...</translation>
    </message>
    <message>
        <source>Extracting...</source>
        <translation>Estrazione...</translation>
    </message>
    <message>
        <source>Saving XML...</source>
        <translation>Salvataggio dell'XML...</translation>
    </message>
</context>
<context>
    <name>SelectCSVDelimiterDialog</name>
    <message>
        <source>Select CSV Separator</source>
        <translation>Seleziona il separatore CSV</translation>
    </message>
    <message>
        <source>CSV Separator</source>
        <translation>Separatore CSV</translation>
    </message>
    <message>
        <source>(blank space)</source>
        <translation>(blank space)</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>(tab)</source>
        <translation>(tab)</translation>
    </message>
</context>
<context>
    <name>SelectReciprocalShotDialog_6</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Direct shot</source>
        <translation>Scoppio diretto</translation>
    </message>
    <message>
        <source>Reverse shot</source>
        <translation>Scoppio inverso</translation>
    </message>
    <message>
        <source>A shot cannot be both the direct and the reverse shot: choose two different shots.</source>
        <translation>Uno scoppio non può essere sia diretto sia inverso: scegliere due scoppi diversi.</translation>
    </message>
    <message>
        <source>Choose a direct shot and a reverse shot.</source>
        <translation>Scegliere uno scoppio diretto e uno scoppio inverso.</translation>
    </message>
</context>
<context>
    <name>SetFreqDialog</name>
    <message>
        <source>Set frequence of refracted signal</source>
        <translation>Imposta la frequenza del segnale rifratto</translation>
    </message>
    <message>
        <source>Set signal frequence (Hz) (e.g. 50Hz)</source>
        <translation>Frequenza del segnale (Hz) (es. 50Hz)</translation>
    </message>
    <message>
        <source>This value influence Q-Factor tomography.</source>
        <translation>Questo valore influenza la tomografia del fattore Q.</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>App Style</source>
        <translation>Stile dell'applicazione</translation>
    </message>
    <message>
        <source>Application style:</source>
        <translation>Stile dell'applicazione:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>Tema scuro</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Tema chiaro</translation>
    </message>
    <message>
        <source>Traveltime Visualization</source>
        <translation>Visualizzazione dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Use two colors visualization</source>
        <translation>Usa la visualizzazione a due colori</translation>
    </message>
    <message>
        <source>Trace Visualization</source>
        <translation>Visualizzazione delle tracce</translation>
    </message>
    <message>
        <source>Fill Wiggle</source>
        <translation>Riempi la traccia</translation>
    </message>
    <message>
        <source>Show Filtered (if already filtered)</source>
        <translation>Mostra le tracce filtrate (se già filtrate)</translation>
    </message>
    <message>
        <source>Cut Horizontally (not to mix djacent traces up)</source>
        <translation>Taglia orizzontalmente (per non sovrapporre tracce adiacenti)</translation>
    </message>
    <message>
        <source>Horizontal Zoom In</source>
        <translation>Ingrandimento orizzontale</translation>
    </message>
    <message>
        <source>Show all traces side by side</source>
        <translation>Mostra tutte le tracce affiancate</translation>
    </message>
    <message>
        <source>User Settings</source>
        <translation>Impostazioni utente</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message>
        <source>Morvelian - User Settings</source>
        <translation>Morvelian - Impostazioni utente</translation>
    </message>
    <message>
        <source>Select your language:</source>
        <translation>Scegli la lingua:</translation>
    </message>
</context>
<context>
    <name>SgtWriter</name>
    <message>
        <source>The survey has no picked time: there is nothing to write into a .sgt file.</source>
        <translation>Il rilievo non ha tempi di picking: non c'è nulla da scrivere in un file .sgt.</translation>
    </message>
    <message>
        <source>Shot %1 belongs to no spread: its picks have no receivers to write.</source>
        <translation>Lo scoppio %1 non appartiene ad alcuno stendimento: i suoi picking non hanno ricevitori da scrivere.</translation>
    </message>
    <message>
        <source>Shot %1 has not one pick per receiver of its spread: its picks cannot be given their receivers.</source>
        <translation>Lo scoppio %1 non ha un picking per ogni ricevitore del suo stendimento: i suoi picking non possono essere attribuiti ai ricevitori.</translation>
    </message>
    <message>
        <source>The survey holds a position or a pick that is not a number: the .sgt file could not be read back.</source>
        <translation>Il rilievo contiene una posizione o un picking che non è un numero: il file .sgt non potrebbe essere riletto.</translation>
    </message>
    <message>
        <source>Shots %1 and %2 lie at the same place and both have a time at the receiver at x = %3 m: a .sgt file holds one time per source and receiver.</source>
        <translation>Gli scoppi %1 e %2 sono nello stesso punto ed entrambi hanno un tempo al ricevitore in x = %3 m: un file .sgt contiene un solo tempo per sorgente e ricevitore.</translation>
    </message>
    <message>
        <source>Shot %1 has times at two receivers at x = %2 m: a .sgt file holds one time per source and receiver.</source>
        <translation>Lo scoppio %1 ha tempi a due ricevitori in x = %2 m: un file .sgt contiene un solo tempo per sorgente e ricevitore.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>The file %1 cannot be opened for writing: %2</source>
        <translation>Il file %1 non può essere aperto in scrittura: %2</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>Non è stato possibile scrivere il file %1: %2</translation>
    </message>
</context>
<context>
    <name>TracingShown</name>
    <message>
        <source>Iteration %1: correcting the model along its rays</source>
        <translation>Iterazione %1: correzione del modello lungo i suoi raggi</translation>
    </message>
    <message>
        <source>Tracing the starting model: shot %1 of %2</source>
        <translation>Tracciamento del modello iniziale: scoppio %1 di %2</translation>
    </message>
    <message>
        <source>Iteration %1, trial model %2: shot %3 of %4</source>
        <translation>Iterazione %1, modello di prova %2: scoppio %3 di %4</translation>
    </message>
</context>
<context>
    <name>VelocityText</name>
    <message>
        <source>There is no velocity model to export.</source>
        <translation>Non c'è alcun modello di velocità da esportare.</translation>
    </message>
</context>
<context>
    <name>VersionChecker</name>
    <message>
        <source>Failed to check for updates.</source>
        <translation>Impossibile verificare la disponibilità di aggiornamenti.</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>Nessun aggiornamento disponibile.</translation>
    </message>
    <message>
        <source>New version available!</source>
        <translation>Nuova versione disponibile!</translation>
    </message>
    <message>
        <source>A new version of Morvelian is available. Do you want to download it?</source>
        <translation>È disponibile una nuova versione di Morvelian. Vuoi scaricarla?</translation>
    </message>
</context>
<context>
    <name>WaveTypeChooser</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Which kind of Wave are you going to use?</source>
        <translation>Quale tipo di onda vuoi usare?</translation>
    </message>
    <message>
        <source>P Wave</source>
        <translation>Onda P</translation>
    </message>
    <message>
        <source>S Wave</source>
        <translation>Onda S</translation>
    </message>
    <message>
        <source>Select your wave type.</source>
        <translation>Scegli il tipo di onda.</translation>
    </message>
</context>
<context>
    <name>contourlines_dialog</name>
    <message>
        <source>Set contour line</source>
        <translation>Imposta le isolinee</translation>
    </message>
    <message>
        <source> Equally spaced contour values</source>
        <translation> Valori delle isolinee equidistanti</translation>
    </message>
    <message>
        <source># Values</source>
        <translation>N. valori</translation>
    </message>
    <message>
        <source>Customized Contour Values</source>
        <translation>Valori delle isolinee personalizzati</translation>
    </message>
    <message>
        <source>Values           </source>
        <translation>Valori           </translation>
    </message>
    <message>
        <source>Add One More Value</source>
        <translation>Aggiungi un valore</translation>
    </message>
    <message>
        <source>Save Isovalues</source>
        <translation>Salva isovalori</translation>
    </message>
    <message>
        <source>Load Isovalues</source>
        <translation>Carica isovalori</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Rimuovi tutti</translation>
    </message>
    <message>
        <source>Show Contours (on top of  Tomographic Profile)</source>
        <translation>Mostra isolinee (sopra il  profilo tomografico)</translation>
    </message>
    <message>
        <source>Show Filled Contours</source>
        <translation>Mostra isolinee riempite</translation>
    </message>
    <message>
        <source>Show Contours (on Vertical Gradient of Velocity)</source>
        <translation>Mostra isolinee (sul gradiente verticale della velocità)</translation>
    </message>
    <message>
        <source>Contours colour:</source>
        <translation>Colore delle isolinee:</translation>
    </message>
    <message>
        <source>Show Contours (on Laplacian Gradient of Velocity)</source>
        <translation>Mostra isolinee (sul laplaciano della velocità)</translation>
    </message>
    <message>
        <source>Show label every N contour lines</source>
        <translation>Etichetta ogni N isolinee</translation>
    </message>
    <message>
        <source>Label size</source>
        <translation>Dimensione etichette</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Scegli il colore di sfondo</translation>
    </message>
    <message>
        <source>Isolines (*.csv)</source>
        <translation>Isolinee (*.csv)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Cannot save file </source>
        <translation>Impossibile salvare il file </translation>
    </message>
    <message>
        <source>Cannot open file </source>
        <translation>Impossibile aprire il file </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Some loaded isovalues were out of range. Ignored.</source>
        <translation>Alcuni isovalori caricati erano fuori intervallo. Ignorati.</translation>
    </message>
</context>
<context>
    <name>doFilteringDialog</name>
    <message>
        <source>Trace Filtering</source>
        <translation>Filtraggio delle tracce</translation>
    </message>
    <message>
        <source>High Pass Filter</source>
        <translation>Filtro passa-alto</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenza (Hz)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Ordine</translation>
    </message>
    <message>
        <source>Low Pass Filter</source>
        <translation>Filtro passa-basso</translation>
    </message>
    <message>
        <source>Apply filter to:</source>
        <translation>Applica il filtro a:</translation>
    </message>
    <message>
        <source>Original data</source>
        <translation>Dati originali</translation>
    </message>
    <message>
        <source>Filtered data</source>
        <translation>Dati filtrati</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Mostra:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originali</translation>
    </message>
    <message>
        <source>Filtered</source>
        <translation>Filtrati</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenza</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensità</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>No filter applied. The cut-off frequency must be greater than 0 Hz and less than %1 Hz.</source>
        <translation>Nessun filtro applicato. La frequenza di taglio deve essere maggiore di 0 Hz e minore di %1 Hz.</translation>
    </message>
    <message>
        <source>No filter applied. %1.</source>
        <translation>Nessun filtro applicato. %1.</translation>
    </message>
    <message>
        <source>No filter applied. Filter order must be greater then 0.</source>
        <translation>Nessun filtro applicato. L'ordine del filtro deve essere maggiore di 0.</translation>
    </message>
</context>
<context>
    <name>draw1DVelocityProfile</name>
    <message>
        <source>Velocity (m/s)</source>
        <translation>Velocità (m/s)</translation>
    </message>
    <message>
        <source>Depth (m)</source>
        <translation>Profondità (m)</translation>
    </message>
</context>
<context>
    <name>drawTraces</name>
    <message>
        <source>Shot position: %1</source>
        <translation>Posizione dello scoppio: %1</translation>
    </message>
</context>
<context>
    <name>editGeomEdit</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Number of chanels:</source>
        <translation>Numero di canali:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Imposta</translation>
    </message>
    <message>
        <source>Autofill</source>
        <translation>Riempimento automatico</translation>
    </message>
    <message>
        <source>Load Geometry</source>
        <translation>Carica la geometria</translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Salva la geometria</translation>
    </message>
    <message>
        <source>Set Geophones Geometry</source>
        <translation>Imposta la geometria dei geofoni</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>A spread can have at most %1 channels; %2 were asked for.</source>
        <translation>Uno stendimento può avere al massimo %1 canali; ne sono stati chiesti %2.</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Apri la geometria</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>Formato CSV (*.csv)</translation>
    </message>
    <message>
        <source>The file holds %1 channels, the spread %2.</source>
        <translation>Il file contiene %1 canali, lo stendimento %2.</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>File di geometria non valido.</translation>
    </message>
    <message>
        <source>Geophones Geometry (*.csv)</source>
        <translation>Geometria dei geofoni (*.csv)</translation>
    </message>
</context>
<context>
    <name>editGeomWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
</context>
<context>
    <name>editTravelTimesWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>geomTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>gridDialog</name>
    <message>
        <source>Grid Settings</source>
        <translation>Impostazioni della griglia</translation>
    </message>
    <message>
        <source>Array length (m)</source>
        <translation>Lunghezza dello stendimento (m)</translation>
    </message>
    <message>
        <source>Max. depth (m)</source>
        <translation>Profondità massima (m)</translation>
    </message>
    <message>
        <source>Cell size (m) </source>
        <translation>Dimensione della cella (m) </translation>
    </message>
    <message>
        <source>N° of nodes per cell side</source>
        <translation>N° di nodi per lato della cella</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>Parametro non valido</translation>
    </message>
    <message>
        <source>The max depth parameter set to 0.0 is not valid for tomography</source>
        <translation>Una profondità massima di 0.0 non è valida per la tomografia</translation>
    </message>
    <message>
        <source>Memory warning</source>
        <translation>Avviso sulla memoria</translation>
    </message>
    <message>
        <source>A large number of nodes may require a lot of memory</source>
        <translation>Un numero elevato di nodi può richiedere molta memoria</translation>
    </message>
</context>
<context>
    <name>licenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>license</source>
        <translation>licenza</translation>
    </message>
</context>
<context>
    <name>morvelian_MainWindows</name>
    <message>
        <source>morvelian 2025.0</source>
        <translation>morvelian 2025.0</translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Tracce</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Tempi di arrivo</translation>
    </message>
    <message>
        <source>Amplitudes (log)</source>
        <translation>Ampiezze (log)</translation>
    </message>
    <message>
        <source>Show computed Travel Times</source>
        <translation>Mostra i tempi di arrivo calcolati</translation>
    </message>
    <message>
        <source>Show All Picks</source>
        <translation>Mostra tutti i picking</translation>
    </message>
    <message>
        <source>Show amplitude sampling windows</source>
        <translation>Mostra le finestre di campionamento delle ampiezze</translation>
    </message>
    <message>
        <source>Show Only Traces</source>
        <translation>Mostra solo le tracce</translation>
    </message>
    <message>
        <source>Show Filtered Traces</source>
        <translation>Mostra le tracce filtrate</translation>
    </message>
    <message>
        <source>Show travel times tollerance</source>
        <translation>Mostra la tolleranza dei tempi di arrivo</translation>
    </message>
    <message>
        <source>Target curves</source>
        <translation>Dromocrone</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuazione</translation>
    </message>
    <message>
        <source>Tomographic profile</source>
        <translation>Profilo tomografico</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>KML</source>
        <translation>KML</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Progetto</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Elaborazione</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualizza</translation>
    </message>
    <message>
        <source>Show Velocity Gradient</source>
        <translation>Mostra il gradiente di velocità</translation>
    </message>
    <message>
        <source>Show Geophones</source>
        <translation>Mostra i geofoni</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Barra degli strumenti</translation>
    </message>
    <message>
        <source>New...</source>
        <translation>Nuovo...</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Import TravelTimes...</source>
        <translation>Importa i tempi di arrivo...</translation>
    </message>
    <message>
        <source>Load traveltimes</source>
        <translation>Carica i tempi di arrivo</translation>
    </message>
    <message>
        <source>Apply smoothing</source>
        <translation>Applica la levigatura</translation>
    </message>
    <message>
        <source>Run tomography inversion</source>
        <translation>Esegui l'inversione tomografica</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Grid view</source>
        <translation>Vista a griglia</translation>
    </message>
    <message>
        <source>Smooth view</source>
        <translation>Vista levigata</translation>
    </message>
    <message>
        <source>Export tomographic data ...</source>
        <translation>Esporta i dati tomografici ...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Successivo</translation>
    </message>
    <message>
        <source>Show the next seismic file</source>
        <translation>Mostra il file sismico successivo</translation>
    </message>
    <message>
        <source>Shift+Num+Right</source>
        <translation>Shift+Num+Right</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Precedente</translation>
    </message>
    <message>
        <source>Show the previous file</source>
        <translation>Mostra il file precedente</translation>
    </message>
    <message>
        <source>Shift+Num+Left</source>
        <translation>Shift+Num+Left</translation>
    </message>
    <message>
        <source>Define model velocity...</source>
        <translation>Definisci la velocità del modello...</translation>
    </message>
    <message>
        <source>Load Project...</source>
        <translation>Apri progetto...</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Save Project As...</source>
        <translation>Salva progetto con nome...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Images ...</source>
        <translation>Immagini ...</translation>
    </message>
    <message>
        <source>AutoPick</source>
        <translation>Picking automatico</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Geometry ...</source>
        <translation>Geometria ...</translation>
    </message>
    <message>
        <source>Grid ...</source>
        <translation>Griglia ...</translation>
    </message>
    <message>
        <source>PDF ...</source>
        <translation>PDF ...</translation>
    </message>
    <message>
        <source>Palette Options...</source>
        <translation>Opzioni della tavolozza...</translation>
    </message>
    <message>
        <source>ODT...</source>
        <translation>ODT...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>On line help</source>
        <translation>Aiuto in linea</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Show Rays</source>
        <translation>Mostra i raggi</translation>
    </message>
    <message>
        <source>Overlay the seismic rays to profile</source>
        <translation>Sovrapponi i raggi sismici al profilo</translation>
    </message>
    <message>
        <source>Fill wiggle</source>
        <translation>Riempi la traccia</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Show Contour Lines</source>
        <translation>Mostra le isolinee</translation>
    </message>
    <message>
        <source>Set geographic coordinates ...</source>
        <translation>Imposta le coordinate geografiche ...</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Ripristina la vista</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Salva progetto</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Vertical Gradient</source>
        <translation>Gradiente verticale</translation>
    </message>
    <message>
        <source>Laplacian Gradient</source>
        <translation>Gradiente laplaciano</translation>
    </message>
    <message>
        <source>Show Tomographic Profile</source>
        <translation>Mostra il profilo tomografico</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>Guida utente</translation>
    </message>
    <message>
        <source>Filter...</source>
        <translation>Filtro...</translation>
    </message>
    <message>
        <source>Apply Tacet</source>
        <translation>Applica Tacet</translation>
    </message>
    <message>
        <source>Apply Tacet - The Noise Reduction tool for seismic refraction data</source>
        <translation>Applica Tacet - lo strumento di riduzione del rumore per i dati di sismica a rifrazione</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Refraction (GRM) ...</source>
        <translation>Rifrazione (GRM) ...</translation>
    </message>
    <message>
        <source>Refraction processing applying GRM</source>
        <translation>Elaborazione a rifrazione con il metodo GRM</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Piccoli</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normali</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grandi</translation>
    </message>
    <message>
        <source>Show refraction</source>
        <translation>Mostra la rifrazione</translation>
    </message>
    <message>
        <source>Show scalarbar</source>
        <translation>Mostra la barra dei colori</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Schermata</translation>
    </message>
    <message>
        <source>Take a Screenshot of the tomographic profile</source>
        <translation>Cattura una schermata del profilo tomografico</translation>
    </message>
    <message>
        <source>Export TravelTimes...</source>
        <translation>Esporta i tempi di arrivo...</translation>
    </message>
    <message>
        <source>Show Information Density Layer</source>
        <translation>Mostra la densità di informazione</translation>
    </message>
    <message>
        <source>Show Grid Lines</source>
        <translation>Mostra le linee della griglia</translation>
    </message>
    <message>
        <source>Set title ...</source>
        <translation>Imposta il titolo ...</translation>
    </message>
    <message>
        <source>Set prject title</source>
        <translation>Imposta il titolo del progetto</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Show title ...</source>
        <translation>Mostra il titolo ...</translation>
    </message>
    <message>
        <source>Tomography to text file ...</source>
        <translation>Tomografia su file di testo ...</translation>
    </message>
    <message>
        <source>Export tomography as a XYZVelocity gridded text file</source>
        <translation>Esporta la tomografia come file di testo a griglia XYZ-velocità</translation>
    </message>
    <message>
        <source>Tomographic profile ...</source>
        <translation>Profilo tomografico ...</translation>
    </message>
    <message>
        <source>Seismic line ...</source>
        <translation>Linea sismica ...</translation>
    </message>
    <message>
        <source>Export seismic line to KML</source>
        <translation>Esporta la linea sismica in KML</translation>
    </message>
    <message>
        <source>Vertical average velocity profile ...</source>
        <translation>Profilo verticale della velocità media ...</translation>
    </message>
    <message>
        <source>Normalized vertical gradient</source>
        <translation>Gradiente verticale normalizzato</translation>
    </message>
    <message>
        <source>Show the map of z*(dv/dz)/v</source>
        <translation>Mostra la mappa di z*(dv/dz)/v</translation>
    </message>
    <message>
        <source>Show Attenuation Tomography Profile</source>
        <translation>Mostra il profilo tomografico dell'attenuazione</translation>
    </message>
    <message>
        <source>AutoAmplitude sampling ...</source>
        <translation>Campionamento automatico delle ampiezze ...</translation>
    </message>
    <message>
        <source>Show Q-Factor Tomography</source>
        <translation>Mostra la tomografia del fattore Q</translation>
    </message>
    <message>
        <source>View travel times table ...</source>
        <translation>Tabella dei tempi di arrivo ...</translation>
    </message>
    <message>
        <source>Set sempling window</source>
        <translation>Imposta la finestra di campionamento</translation>
    </message>
    <message>
        <source>Restore previous model</source>
        <translation>Ripristina il modello precedente</translation>
    </message>
    <message>
        <source>Set travel times tollerance ... </source>
        <translation>Imposta la tolleranza dei tempi di arrivo ... </translation>
    </message>
    <message>
        <source>Enable attenuation processing...</source>
        <translation>Abilita l'elaborazione dell'attenuazione...</translation>
    </message>
    <message>
        <source>Enable attenuation processing at project level</source>
        <translation>Abilita l'elaborazione dell'attenuazione per il progetto</translation>
    </message>
    <message>
        <source>Show intensity map</source>
        <translation>Mostra la mappa di intensità</translation>
    </message>
    <message>
        <source>Define frequence...</source>
        <translation>Definisci la frequenza...</translation>
    </message>
    <message>
        <source>Define frequence of refracted signal to compute QFactor tomography</source>
        <translation>Definisci la frequenza del segnale rifratto per calcolare la tomografia del fattore Q</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Ingrandisci</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Zoom Time In</source>
        <translation>Ingrandisci il tempo</translation>
    </message>
    <message>
        <source>Zoom Time Out</source>
        <translation>Riduci il tempo</translation>
    </message>
    <message>
        <source>The document has been modified</source>
        <translation>Il documento è stato modificato</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Vuoi salvare le modifiche?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Geophones do not have geometry! 
</source>
        <translation>I geofoni non hanno una geometria! 
</translation>
    </message>
    <message>
        <source>Please set the position of geophones
</source>
        <translation>Imposta la posizione dei geofoni
</translation>
    </message>
    <message>
        <source>Grid too large</source>
        <translation>Griglia troppo grande</translation>
    </message>
    <message>
        <source>A grid of %1 x %2 cells with %3 nodes per cell side needs about %4 GB of memory, more than the %5 GB of this computer.
The current grid is kept.</source>
        <translation>Una griglia di %1 x %2 celle con %3 nodi per lato richiede circa %4 GB di memoria, più dei %5 GB di questo computer.
Viene mantenuta la griglia attuale.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Save TravelTimeExchange</source>
        <translation>Salva TravelTimeExchange</translation>
    </message>
    <message>
        <source>Travel times (*.otte *.sgt);;Open Travel Time Exchange format (*.otte);;Unified data format (*.sgt);;All Files (*)</source>
        <translation>Tempi di percorso (*.otte *.sgt);;Formato Open Travel Time Exchange (*.otte);;Formato unificato dei dati (*.sgt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Export Gridded Data</source>
        <translation>Esporta dati grigliati</translation>
    </message>
    <message>
        <source>Save gridded tomographic velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Salva la velocità tomografica grigliata in un file di testo (*.txt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Export average velocity</source>
        <translation>Esporta la velocità media</translation>
    </message>
    <message>
        <source>Save vertical profile of velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Salva il profilo verticale di velocità in un file di testo (*.txt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Geographical coordinates are missing, data cannot be exported in KML format</source>
        <translation>Mancano le coordinate geografiche, i dati non possono essere esportati in formato KML</translation>
    </message>
    <message>
        <source> Shots and Receivers </source>
        <translation> Scoppi e ricevitori </translation>
    </message>
    <message>
        <source>Export Seismic Line to KML</source>
        <translation>Esporta la linea sismica in KML</translation>
    </message>
    <message>
        <source>KML (*.kml);;All Files (*)</source>
        <translation>KML (*.kml);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>log(Signal intensity)</source>
        <translation>log(Intensità del segnale)</translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>(dB)</source>
        <translation>(dB)</translation>
    </message>
    <message>
        <source>No shot of this survey has loaded traces: the amplitudes cannot be sampled.</source>
        <translation>Nessuno scoppio di questo rilievo ha tracce caricate: le ampiezze non possono essere campionate.</translation>
    </message>
    <message>
        <source>/Quickstartmorvelian.pdf</source>
        <translation>/Quickstartmorvelian.pdf</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Apri tracce sismiche</translation>
    </message>
    <message>
        <source>Seismic traces (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;SEG2 format (*.sg2 *.dat *.seg2);;SEG-Y format (*.sgy *.segy);;Seismic Unix format (*.su);;All Files (*)</source>
        <translation>Tracce sismiche (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;Formato SEG2 (*.sg2 *.dat *.seg2);;Formato SEG-Y (*.sgy *.segy);;Formato Seismic Unix (*.su);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Unsupported file format.</source>
        <translation>Formato di file non supportato.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Il file non può essere letto.</translation>
    </message>
    <message>
        <source>Error occured</source>
        <translation>Si è verificato un errore</translation>
    </message>
    <message>
        <source>Error while loading one or more traces.</source>
        <translation>Errore durante il caricamento di una o più tracce.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Uncomplete set of picks. 
 
</source>
        <translation>Insieme di picking incompleto. 
 
</translation>
    </message>
    <message>
        <source>Do you want to run refraction processing anyway? </source>
        <translation>Eseguire comunque l'elaborazione a rifrazione? </translation>
    </message>
    <message>
        <source>The refraction data did not fit the survey (%1). The layer codes, the reciprocal shot pairs and the results have been cleared.</source>
        <translation>I dati a rifrazione non corrispondevano al rilievo (%1). I codici degli strati, le coppie di scoppi reciproci e i risultati sono stati azzerati.</translation>
    </message>
    <message>
        <source>The information layer has not yet been calculated or loaded, this project may be an old version.
Pease run the tomography to compute the information layer</source>
        <translation>Lo strato dell'informazione non è ancora stato calcolato o caricato, il progetto potrebbe essere di una versione precedente.
Esegui la tomografia per calcolare lo strato dell'informazione</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Apri progetto</translation>
    </message>
    <message>
        <source>Morvelian projects (*.morvl);;All Files (*)</source>
        <translation>Progetti Morvelian (*.morvl);;Tutti i file (*)</translation>
    </message>
    <message>
        <source> is not a valid project.

</source>
        <translation> non è un progetto valido.

</translation>
    </message>
    <message>
        <source>Error while loading traces: Invalid file format.</source>
        <translation>Errore nel caricamento delle tracce: formato del file non valido.</translation>
    </message>
    <message>
        <source> lacks parts of a project and was opened without them:</source>
        <translation> manca di parti di un progetto ed è stato aperto senza di esse:</translation>
    </message>
    <message>
        <source>

Save it under a new name to keep it.</source>
        <translation>

Salvalo con un nuovo nome per conservarlo.</translation>
    </message>
    <message>
        <source>The project %1 could not be saved:
%2</source>
        <translation>Non è stato possibile salvare il progetto %1:
%2</translation>
    </message>
    <message>
        <source>These pictures could not be written:</source>
        <translation>Non è stato possibile scrivere queste immagini:</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Scegli la cartella di destinazione</translation>
    </message>
    <message>
        <source>Save Screenshot</source>
        <translation>Salva l'istantanea</translation>
    </message>
    <message>
        <source>Image file png (*.png)</source>
        <translation>File immagine png (*.png)</translation>
    </message>
    <message>
        <source>Open TravelTimeExchange</source>
        <translation>Apri un file TravelTimeExchange</translation>
    </message>
    <message>
        <source>Travel times (*.otte *.sgt *.txt *.xyz *.XYZ *.csv *.CSV *.SGT);;OpenTravelTimeExchange format (*.otte);;Unified data format (*.sgt *.SGT);;All Files (*)</source>
        <translation>Tempi di percorso (*.otte *.sgt *.txt *.xyz *.XYZ *.csv *.CSV *.SGT);;Formato OpenTravelTimeExchange (*.otte);;Formato unificato dei dati (*.sgt *.SGT);;Tutti i file (*)</translation>
    </message>
    <message>
        <source> is not a valid TT file.</source>
        <translation> non è un file di tempi di percorso valido.</translation>
    </message>
    <message>
        <source>Load seismic traces</source>
        <translation>Carica le tracce sismiche</translation>
    </message>
    <message>
        <source>Do you want to load seismic data togheter with otte file?</source>
        <translation>Vuoi caricare i dati sismici insieme al file otte?</translation>
    </message>
    <message>
        <source> Profile</source>
        <translation> Profilo</translation>
    </message>
    <message>
        <source>Export Tomography to KML</source>
        <translation>Esporta la tomografia in KML</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Attenzione:</translation>
    </message>
    <message>
        <source>Do you want to run tomography inversion anyway? </source>
        <translation>Eseguire comunque l'inversione tomografica? </translation>
    </message>
    <message>
        <source>Inversion results</source>
        <translation>Risultati dell'inversione</translation>
    </message>
    <message>
        <source>Inversion running</source>
        <translation>Inversione in corso</translation>
    </message>
    <message>
        <source>%1 is not possible while the inversion runs.
Stop it with Cancel in its progress window, or wait for its end.</source>
        <translation>%1 non è possibile durante l'inversione.
Fermala con Annulla nella sua finestra di avanzamento, o attendi la fine.</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Salva progetto con nome</translation>
    </message>
    <message>
        <source>Load Project</source>
        <translation>Apri progetto</translation>
    </message>
    <message>
        <source>Save ODT</source>
        <translation>Salva ODT</translation>
    </message>
    <message>
        <source>Open document format (*.odt);;All Files (*)</source>
        <translation>Formato Open Document (*.odt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Writing the ODT report...</source>
        <translation>Scrittura del rapporto ODT...</translation>
    </message>
    <message>
        <source>Ops! Something wrong writing ODT file</source>
        <translation>Ops! Qualcosa è andato storto scrivendo il file ODT</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Salva PDF</translation>
    </message>
    <message>
        <source>Portable Document Format (*.pdf);;All Files (*)</source>
        <translation>Portable Document Format (*.pdf);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Writing the PDF report...</source>
        <translation>Scrittura del rapporto PDF...</translation>
    </message>
    <message>
        <source>Ops! Something wrong writing PDF file</source>
        <translation>Ops! Qualcosa è andato storto scrivendo il file PDF</translation>
    </message>
    <message>
        <source>The picture %1 could not be drawn.</source>
        <translation>Non è stato possibile disegnare l'immagine %1.</translation>
    </message>
    <message>
        <source>The user guide was not found:
%1</source>
        <translation>La guida utente non è stata trovata:
%1</translation>
    </message>
    <message>
        <source>No application could open the user guide. You can open it by hand:
%1</source>
        <translation>Nessuna applicazione ha potuto aprire la guida utente. Puoi aprirla a mano:
%1</translation>
    </message>
    <message>
        <source>The new grid replaced the previous model; %1 brings it back.</source>
        <translation>La nuova griglia ha sostituito il modello precedente; %1 lo ripristina.</translation>
    </message>
    <message>
        <source>the on-line help</source>
        <translation>l'aiuto in linea</translation>
    </message>
    <message>
        <source>No browser could open %1. You can open it by hand:
%2</source>
        <translation>Nessun browser ha potuto aprire %1. Puoi aprirlo a mano:
%2</translation>
    </message>
    <message>
        <source>the download page</source>
        <translation>la pagina di download</translation>
    </message>
    <message>
        <source>Tracing the rays of the stored model...</source>
        <translation>Tracciamento dei raggi del modello salvato...</translation>
    </message>
    <message>
        <source>%1 of the chosen files cannot be read.</source>
        <translation>%1 dei file scelti non possono essere letti.</translation>
    </message>
    <message>
        <source>No survey was made of the chosen files; the open survey is unchanged.</source>
        <translation>Con i file scelti non è stato creato alcun rilievo; il rilievo aperto non è cambiato.</translation>
    </message>
    <message>
        <source>The survey has no geophone</source>
        <translation>Il rilievo non ha geofoni</translation>
    </message>
    <message>
        <source>The survey has a single geophone</source>
        <translation>Il rilievo ha un solo geofono</translation>
    </message>
    <message>
        <source>Automatic picking running</source>
        <translation>Picking automatico in corso</translation>
    </message>
    <message>
        <source>%1 is not possible while the automatic picking runs.
Stop it with Cancel in its progress window, or wait for its end.</source>
        <translation>%1 non è possibile durante il picking automatico.
Fermalo con Annulla nella sua finestra di avanzamento, o attendi la fine.</translation>
    </message>
    <message>
        <source>Writing the screenshot of %1 x %2 pixels ...</source>
        <translation>Scrittura dell'immagine di %1 x %2 pixel ...</translation>
    </message>
    <message>
        <source>Picking first breaks: %1 of %2 shots done</source>
        <translation>Picking dei primi arrivi: %1 di %2 scoppi completati</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>read only while the inversion runs</source>
        <translation>sola lettura durante l'inversione</translation>
    </message>
    <message>
        <source>Set them with %1.</source>
        <translation>Impostale con %1.</translation>
    </message>
    <message>
        <source>Shot %1 at x = %2 m lies %3 m below the surface, a depth the grid cannot hold: its rays start on the surface</source>
        <translation>Lo scoppio %1 a x = %2 m si trova %3 m sotto la superficie, una profondità che la griglia non può rappresentare: i suoi raggi partono dalla superficie</translation>
    </message>
    <message>
        <source>Shot %1 at x = %2 m lies %3 m above the surface, a height the grid cannot hold: its rays start on the surface</source>
        <translation>Lo scoppio %1 a x = %2 m si trova %3 m sopra la superficie, un'altezza che la griglia non può rappresentare: i suoi raggi partono dalla superficie</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Avviso: %1</translation>
    </message>
    <message>
        <source> (shots beyond this one: %1, in the log %2)</source>
        <translation> (scoppi oltre a questo: %1, nel log %2)</translation>
    </message>
    <message>
        <source>: a tomographic section needs geophones at two or more positions.
Make a new survey in File &gt; New from the trace files of geophones at two or more positions.</source>
        <translation>: una sezione tomografica richiede geofoni in due o più posizioni.
Crea un nuovo rilievo in File &gt; Nuovo dai file delle tracce di geofoni in due o più posizioni.</translation>
    </message>
    <message>
        <source>Reading the shot files: %1 of %2 read</source>
        <translation>Lettura dei file degli scoppi: %1 di %2 letti</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>The chosen files hold no trace</source>
        <translation>I file scelti non contengono tracce</translation>
    </message>
    <message>
        <source>The chosen files hold the traces of a single geophone</source>
        <translation>I file scelti contengono le tracce di un solo geofono</translation>
    </message>
    <message>
        <source>: a tomographic section needs geophones at two or more positions.
Choose in File &gt; New the trace files of geophones at two or more positions.</source>
        <translation>: una sezione tomografica richiede geofoni in due o più posizioni.
Scegli in File &gt; Nuovo i file delle tracce di geofoni in due o più posizioni.</translation>
    </message>
    <message>
        <source>AutoPick stopped: %1 of %2 shots picked, %3 left with the picks they had</source>
        <translation>AutoPick fermato: %1 di %2 scoppi con picking, %3 lasciati con i picking che avevano</translation>
    </message>
    <message>
        <source>Building the grid of %1 x %2 cells...</source>
        <translation>Costruzione della griglia di %1 x %2 celle...</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Griglia</translation>
    </message>
    <message>
        <source>The grid of %1 x %2 cells was not built: its build was cancelled.</source>
        <translation>La griglia di %1 x %2 celle non è stata costruita: la costruzione è stata annullata.</translation>
    </message>
    <message>
        <source>Tracing the rays of the previous model: %1 of %2 shots</source>
        <translation>Tracciamento dei raggi del modello precedente: %1 di %2 scoppi</translation>
    </message>
    <message>
        <source>Drawing the previous model...</source>
        <translation>Disegno del modello precedente...</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Stopped after %1 iterations: %2.</source>
        <translation>Fermata dopo %1 iterazioni: %2.</translation>
    </message>
    <message>
        <source>Target misfit %1 ms: %2.</source>
        <translation>Misfit obiettivo %1 ms: %2.</translation>
    </message>
    <message>
        <source>Stopped by the user after %1 iterations.</source>
        <translation>Fermata dall'utente dopo %1 iterazioni.</translation>
    </message>
    <message numerus="yes">
        <source>%n picks misfit by more than %1 ms (3 x their uncertainty): listed in the log, ringed on the travel-time chart.</source>
        <translation>
            <numerusform>%n pick con scarto oltre %1 ms (3 x la loro incertezza): elencato nel log, cerchiato sul grafico dei tempi di arrivo.</numerusform>
            <numerusform>%n pick con scarto oltre %1 ms (3 x la loro incertezza): elencati nel log, cerchiati sul grafico dei tempi di arrivo.</numerusform>
        </translation>
    </message>
    <message>
        <source>RMSE %1 ms</source>
        <translation>RMSE %1 ms</translation>
    </message>
    <message>
        <source>Set for this survey: an inversion stops once its misfit is down to it. Type 0 to let the picks tell it again.</source>
        <translation>Impostata per questo rilievo: un'inversione si ferma quando il suo scarto vi scende. Digita 0 perché siano di nuovo i picking a indicarla.</translation>
    </message>
    <message>
        <source>%1 reciprocal pairs</source>
        <translation>%1 coppie reciproche</translation>
    </message>
    <message>
        <source>%1 second differences of the picks</source>
        <translation>%1 differenze seconde dei picking</translation>
    </message>
    <message>
        <source>Estimated from the picks (%1): an inversion stops once its misfit is down to it. Type a value to set your own.</source>
        <translation>Stimata dai picking (%1): un'inversione si ferma quando il suo scarto vi scende. Digita un valore per impostarne una tua.</translation>
    </message>
    <message>
        <source>Not set, and the picks tell none: an inversion runs all its steps. Type a value to set one.</source>
        <translation>Non impostata, e i picking non ne indicano alcuna: un'inversione esegue tutti i suoi passi. Digita un valore per impostarla.</translation>
    </message>
    <message>
        <source>Positions far from the line</source>
        <translation>Posizioni lontane dalla linea</translation>
    </message>
    <message>
        <source>%1
The grid stretches to hold them: correct them in the survey's geometry if they are typos.</source>
        <translation>%1
La griglia si estende per contenerle: correggile nella geometria del rilievo se sono errori di battitura.</translation>
    </message>
    <message>
        <source>A grid of %1 x %2 cells is more than the program can count.
The current grid is kept.</source>
        <translation>Una griglia di %1 x %2 celle è più di quanto il programma possa contare.
La griglia attuale è mantenuta.</translation>
    </message>
</context>
<context>
    <name>plot_attenuation</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>runTomography_Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Number of external iterations (default =5)</source>
        <translation>Numero di iterazioni esterne (predefinito =5)</translation>
    </message>
    <message>
        <source>Number of solver iterations (default =20)</source>
        <translation>Numero di iterazioni del risolutore (predefinito =20)</translation>
    </message>
    <message>
        <source>Relaxation factor</source>
        <translation>Fattore di rilassamento</translation>
    </message>
    <message>
        <source>Smoothing parameter (default =4) </source>
        <translation>Parametro di smussamento (predefinito =4) </translation>
    </message>
    <message>
        <source>Smoothing size:</source>
        <translation>Ampiezza dello smussamento:</translation>
    </message>
    <message>
        <source>Type of smoothing:</source>
        <translation>Tipo di smussamento:</translation>
    </message>
    <message>
        <source>Minimum velocity [m/s]</source>
        <translation>Velocità minima [m/s]</translation>
    </message>
    <message>
        <source>Maximum velocity [m/s]</source>
        <translation>Velocità massima [m/s]</translation>
    </message>
    <message>
        <source>Force horizontal layering</source>
        <translation>Forza una stratificazione orizzontale</translation>
    </message>
    <message>
        <source>Symmetric smoothing</source>
        <translation>Smussamento simmetrico</translation>
    </message>
    <message>
        <source>Run in single thread mode</source>
        <translation>Esegui in un solo thread</translation>
    </message>
    <message>
        <source>Tomography Settings</source>
        <translation>Impostazioni della tomografia</translation>
    </message>
    <message>
        <source>Uniform weighted smoothing</source>
        <translation>Smussamento a pesi uniformi</translation>
    </message>
    <message>
        <source>Linear weighted smoothing</source>
        <translation>Smussamento a pesi lineari</translation>
    </message>
    <message>
        <source>Gaussian weighted smoothing</source>
        <translation>Smussamento a pesi gaussiani</translation>
    </message>
    <message>
        <source>Ray based smoothing</source>
        <translation>Smussamento basato sui raggi</translation>
    </message>
    <message>
        <source>The minimum velocity %1 m/s was above the maximum:
it is set to %2 m/s.</source>
        <translation>La velocità minima %1 m/s superava la massima:
è impostata a %2 m/s.</translation>
    </message>
    <message>
        <source>The maximum velocity %1 m/s was below the minimum:
it is set to %2 m/s.</source>
        <translation>La velocità massima %1 m/s era inferiore alla minima:
è impostata a %2 m/s.</translation>
    </message>
</context>
<context>
    <name>savePicture</name>
    <message>
        <source>there is no picture to write</source>
        <translation>non c'è alcuna immagine da scrivere</translation>
    </message>
    <message>
        <source>the file name names no picture format</source>
        <translation>il nome del file non indica alcun formato di immagine</translation>
    </message>
    <message>
        <source>the writing was cancelled</source>
        <translation>la scrittura è stata annullata</translation>
    </message>
</context>
<context>
    <name>selectAmplitudeWindowDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Window size:</source>
        <translation>Ampiezza della finestra:</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
</context>
<context>
    <name>selectExport</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>File Basename: </source>
        <translation>Nome base dei file: </translation>
    </message>
    <message>
        <source>Backgroung Color:</source>
        <translation>Colore di sfondo:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Equidistant palette labels</source>
        <translation>Etichette della palette equidistanti</translation>
    </message>
    <message>
        <source>Horizontal color bar</source>
        <translation>Barra dei colori orizzontale</translation>
    </message>
    <message>
        <source>Font scaling factor:</source>
        <translation>Fattore di scala dei caratteri:</translation>
    </message>
    <message>
        <source>Font scale: values greater than 1 -&gt; larger font</source>
        <translation>Scala dei caratteri: valori maggiori di 1 -&gt; caratteri più grandi</translation>
    </message>
    <message>
        <source>Use new image rendering engine</source>
        <translation>Usa il nuovo motore di resa delle immagini</translation>
    </message>
    <message>
        <source>Morvelian uses a graphical engine based on user hardware. The new engine try to maximize the size of the profile.  </source>
        <translation>Morvelian usa un motore grafico basato sull'hardware dell'utente. Il nuovo motore cerca di ingrandire il più possibile il profilo.  </translation>
    </message>
    <message>
        <source>Number of isolines labels: </source>
        <translation>Numero di etichette delle isolinee: </translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Meno</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normali</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Più</translation>
    </message>
    <message>
        <source>Plots to be exported:    </source>
        <translation>Grafici da esportare:    </translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Tracce</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Tempi di arrivo</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Profile with laplacian gradient</source>
        <translation>Profilo con gradiente laplaciano</translation>
    </message>
    <message>
        <source>Profile with vertical gradient</source>
        <translation>Profilo con gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with rays + vertical gradient</source>
        <translation>Profilo con raggi + gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with rays</source>
        <translation>Profilo con raggi</translation>
    </message>
    <message>
        <source>Profile with rays + laplacian gradient</source>
        <translation>Profilo con raggi + gradiente laplaciano</translation>
    </message>
    <message>
        <source>Profile with isolines + vertical gradient</source>
        <translation>Profilo con isolinee + gradiente verticale</translation>
    </message>
    <message>
        <source>Profile with isolines</source>
        <translation>Profilo con isolinee</translation>
    </message>
    <message>
        <source>Profile with filled isolines </source>
        <translation>Profilo con isolinee riempite </translation>
    </message>
    <message>
        <source>Profile with isolines + laplacian gradient</source>
        <translation>Profilo con isolinee + gradiente laplaciano</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Esporta immagini</translation>
    </message>
    <message>
        <source>Set images to be included in the document</source>
        <translation>Scegli le immagini da includere nel documento</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Scegli il colore di sfondo</translation>
    </message>
</context>
<context>
    <name>select_speed_Dialog</name>
    <message>
        <source>Define Model Velocity</source>
        <translation>Definisci il modello di velocità</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>No layer has its initial depth above its final depth.</source>
        <translation>Nessuno strato ha la profondità iniziale sopra quella finale.</translation>
    </message>
    <message>
        <source>There is no grid yet: set up the grid first.</source>
        <translation>Non c'è ancora una griglia: imposta prima la griglia.</translation>
    </message>
    <message>
        <source>These layers give no velocity-depth curve.</source>
        <translation>Questi strati non danno una curva velocità-profondità.</translation>
    </message>
    <message>
        <source>The grid of the new model could not be built.</source>
        <translation>Non è stato possibile costruire la griglia del nuovo modello.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>The starting model was not changed.</source>
        <translation>Il modello iniziale non è stato modificato.</translation>
    </message>
</context>
<context>
    <name>setGeographyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Easting of first geophone</source>
        <translation>Est del primo geofono</translation>
    </message>
    <message>
        <source>Easting in Meter</source>
        <translation>Est in metri</translation>
    </message>
    <message>
        <source>Northing of first geophone</source>
        <translation>Nord del primo geofono</translation>
    </message>
    <message>
        <source>Northing in Meter</source>
        <translation>Nord in metri</translation>
    </message>
    <message>
        <source>Easting of last geophone</source>
        <translation>Est dell'ultimo geofono</translation>
    </message>
    <message>
        <source>Northing of last geophone</source>
        <translation>Nord dell'ultimo geofono</translation>
    </message>
    <message>
        <source>EPSG Code :</source>
        <translation>Codice EPSG :</translation>
    </message>
    <message>
        <source>List of EPSG codes </source>
        <translation>Elenco dei codici EPSG </translation>
    </message>
    <message>
        <source>List of EPSG code. Open in browser.</source>
        <translation>Elenco dei codici EPSG. Apri nel browser.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number in metres (use a point as the decimal separator).</source>
        <translation>%1: "%2" non è un numero in metri (usa il punto come separatore decimale).</translation>
    </message>
    <message>
        <source>EPSG code "%1" is not a projected coordinate system known to PROJ.</source>
        <translation>Il codice EPSG "%1" non è un sistema di coordinate proiettato noto a PROJ.</translation>
    </message>
</context>
<context>
    <name>setProjectTitle</name>
    <message>
        <source>Set Title</source>
        <translation>Imposta il titolo</translation>
    </message>
    <message>
        <source>Set project title:</source>
        <translation>Titolo del progetto:</translation>
    </message>
</context>
<context>
    <name>setVelocityWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>Initial depth   </source>
        <translation>Profondità iniziale   </translation>
    </message>
    <message>
        <source>    Velocity  </source>
        <translation>    Velocità  </translation>
    </message>
    <message>
        <source>Final depth</source>
        <translation>Profondità finale</translation>
    </message>
    <message>
        <source>    Velocity</source>
        <translation>    Velocità</translation>
    </message>
</context>
<context>
    <name>set_screenshot_scale_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Set screenshot scale:</source>
        <translation>Scala dell'istantanea:</translation>
    </message>
    <message>
        <source>(&lt;1 smaller than screen; &gt;1 larger than screen) </source>
        <translation>(&lt;1 più piccola dello schermo; &gt;1 più grande dello schermo) </translation>
    </message>
    <message>
        <source>Picture: %1 x %2 pixels</source>
        <translation>Immagine: %1 x %2 pixel</translation>
    </message>
</context>
<context>
    <name>set_uncertainty_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Set traveltimes tollerance: [ms]</source>
        <translation>Tolleranza dei tempi di percorso: [ms]</translation>
    </message>
</context>
<context>
    <name>shotEditDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>Shot %1 has %2 picks, but spread %3 has %4 geophones. Choose a spread with one geophone per pick.</source>
        <translation>Lo scoppio %1 ha %2 picking, ma lo stendimento %3 ha %4 geofoni. Scegli uno stendimento con un geofono per ogni picking.</translation>
    </message>
</context>
<context>
    <name>shotEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Shot Location: </source>
        <translation>Posizione dello scoppio: </translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>        Line ID:</source>
        <translation>        Stendimento:</translation>
    </message>
</context>
<context>
    <name>showGeometry</name>
    <message>
        <source>Context menu</source>
        <translation>Menu contestuale</translation>
    </message>
    <message>
        <source>Export to PNG</source>
        <translation>Esporta in PNG</translation>
    </message>
    <message>
        <source>Save PNG</source>
        <translation>Salva PNG</translation>
    </message>
    <message>
        <source>Portable Network Graphics (*.png);;All Files (*)</source>
        <translation>Portable Network Graphics (*.png);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1.</source>
        <translation>Non è stato possibile salvare l'immagine come %1.</translation>
    </message>
</context>
<context>
    <name>traveltimes_table_Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Carica...</translation>
    </message>
    <message>
        <source>Traveltimes table dialog</source>
        <translation>Tabella dei tempi di percorso</translation>
    </message>
    <message>
        <source>Invalid travel time</source>
        <translation>Tempo di percorso non valido</translation>
    </message>
    <message>
        <source>The cell in row %1, column %2 holds "%3", which is not a number.
Write the time in milliseconds with a decimal point, or empty the cell for no pick.</source>
        <translation>La cella alla riga %1, colonna %2 contiene "%3", che non è un numero.
Scrivi il tempo in millisecondi con il punto decimale, oppure svuota la cella per nessun picking.</translation>
    </message>
    <message>
        <source>Load travel times from file</source>
        <translation>Carica i tempi di percorso da file</translation>
    </message>
    <message>
        <source>CSV format (*.csv);;All files (*.*)</source>
        <translation>Formato CSV (*.csv);;Tutti i file (*.*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Messaggio di errore</translation>
    </message>
    <message>
        <source>Invalid traveltimes file. </source>
        <translation>File dei tempi di percorso non valido. </translation>
    </message>
    <message>
        <source> (shot %1)</source>
        <translation> (scoppio %1)</translation>
    </message>
    <message>
        <source> (spread %1)</source>
        <translation> (stendimento %1)</translation>
    </message>
</context>
<context>
    <name>viewOptionsWidget</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visibile</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Abilitato</translation>
    </message>
    <message>
        <source>Shifting:</source>
        <translation>Traslazione:</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
</context>
<context>
    <name>vtkViewer</name>
    <message>
        <source>Tomographic Profile - Velocity with Isolines</source>
        <translation>Profilo tomografico - Velocità con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Filled Isolines</source>
        <translation>Profilo tomografico - Velocità con isolinee riempite</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Rays</source>
        <translation>Profilo tomografico - Velocità con raggi</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity</source>
        <translation>Profilo tomografico - Velocità</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient</source>
        <translation>Profilo tomografico - Gradiente verticale</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Isolines</source>
        <translation>Profilo tomografico - Gradiente verticale con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Rays</source>
        <translation>Profilo tomografico - Gradiente verticale con raggi</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient</source>
        <translation>Profilo tomografico - Gradiente verticale normalizzato</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Isolines</source>
        <translation>Profilo tomografico - Gradiente verticale normalizzato con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Rays</source>
        <translation>Profilo tomografico - Gradiente verticale normalizzato con raggi</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient</source>
        <translation>Profilo tomografico - Laplaciano</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Isolines</source>
        <translation>Profilo tomografico - Laplaciano con isolinee</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Rays</source>
        <translation>Profilo tomografico - Laplaciano con raggi</translation>
    </message>
    <message>
        <source>Ray density</source>
        <translation>Densità dei raggi</translation>
    </message>
    <message>
        <source>Attenuation tomography</source>
        <translation>Tomografia dell'attenuazione</translation>
    </message>
    <message>
        <source>Quality Factor tomography</source>
        <translation>Tomografia del fattore di qualità</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>relative RMSE</source>
        <translation>RMSE relativo</translation>
    </message>
</context>
<context>
    <name>zoomGeometry_Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Finestra</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
</TS>