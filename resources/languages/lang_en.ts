<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>AddHandleDialog</name>
    <message>
        <source>Add handle</source>
        <translation>Add handle</translation>
    </message>
    <message>
        <source>Velocity Value</source>
        <translation>Velocity Value</translation>
    </message>
    <message>
        <source>error message</source>
        <translation>error message</translation>
    </message>
    <message>
        <source>ERROR. The range has no room for another handle.</source>
        <translation>ERROR. The range has no room for another handle.</translation>
    </message>
    <message>
        <source>ERROR. Color already set for this value.</source>
        <translation>ERROR. Color already set for this value.</translation>
    </message>
</context>
<context>
    <name>ColorPaletteWidget</name>
    <message>
        <source>Selected Handle</source>
        <translation>Selected Handle</translation>
    </message>
    <message>
        <source>Value: </source>
        <translation>Value: </translation>
    </message>
    <message>
        <source>Set Selected Slider Color </source>
        <translation>Set Selected Slider Color </translation>
    </message>
    <message>
        <source>Delete Selected Slider </source>
        <translation>Delete Selected Slider </translation>
    </message>
    <message>
        <source>Add Slider </source>
        <translation>Add Slider </translation>
    </message>
    <message>
        <source>Pick a color</source>
        <translation>Pick a color</translation>
    </message>
</context>
<context>
    <name>Confirm_File_Replace</name>
    <message>
        <source>Confirm file replace</source>
        <translation>Confirm file replace</translation>
    </message>
    <message>
        <source>The following file already exists. Do you want to replace it?

</source>
        <translation>The following file already exists. Do you want to replace it?

</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>morvelian Licence</source>
        <translation>morvelian Licence</translation>
    </message>
    <message>
        <source>Open source license</source>
        <translation>Open source license</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DialogSetGeometry</name>
    <message>
        <source>Set survey geometry - Dialog</source>
        <translation>Set survey geometry - Dialog</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Load Shots Geometry</source>
        <translation>Load Shots Geometry</translation>
    </message>
    <message>
        <source>Save Shots Geometry</source>
        <translation>Save Shots Geometry</translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Save Geometry</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>Invalid geometry file.</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Open Geometry</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>CSV format (*.csv)</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Open Seismic Trace</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>These files could not be read as SEG-2 shots or hold no traces; nothing was added for them:
%1</source>
        <translation>These files could not be read as SEG-2 shots or hold no traces; nothing was added for them:
%1</translation>
    </message>
    <message>
        <source>Shot ID</source>
        <translation>Shot ID</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>File name DX:</source>
        <translation>File name DX:</translation>
    </message>
    <message>
        <source>File name SX:</source>
        <translation>File name SX:</translation>
    </message>
    <message>
        <source>Geophone geometry ID:</source>
        <translation>Geophone geometry ID:</translation>
    </message>
    <message>
        <source>Shot position:</source>
        <translation>Shot position:</translation>
    </message>
    <message>
        <source>Geometry ID:</source>
        <translation>Geometry ID:</translation>
    </message>
    <message>
        <source>Shots Geometry (*.csv)</source>
        <translation>Shots Geometry (*.csv)</translation>
    </message>
    <message>
        <source>Invalid shot file.</source>
        <translation>Invalid shot file.</translation>
    </message>
    <message>
        <source>Shot positions in the file: %1; shots in the survey: %2. The file needs one line per shot, in the order of the list.</source>
        <translation>Shot positions in the file: %1; shots in the survey: %2. The file needs one line per shot, in the order of the list.</translation>
    </message>
</context>
<context>
    <name>DrawAllTracesWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>GeometryCsv</name>
    <message>
        <source>Error Message</source>
        <translation>Error Message</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Line %1: "%2" is not a number.</source>
        <translation>Line %1: "%2" is not a number.</translation>
    </message>
    <message>
        <source>Line %1 does not hold two numbers: "%2".</source>
        <translation>Line %1 does not hold two numbers: "%2".</translation>
    </message>
    <message>
        <source>The file could not be read to its end.</source>
        <translation>The file could not be read to its end.</translation>
    </message>
    <message>
        <source>The file could not be written completely.</source>
        <translation>The file could not be written completely.</translation>
    </message>
    <message>
        <source>The shot names and positions differ in number.</source>
        <translation>The shot names and positions differ in number.</translation>
    </message>
    <message>
        <source>The shot name "%1" contains the separator; choose another separator.</source>
        <translation>The shot name "%1" contains the separator; choose another separator.</translation>
    </message>
    <message>
        <source>Line %1 holds more than the two numbers x and z: "%2".</source>
        <translation>Line %1 holds more than the two numbers x and z: "%2".</translation>
    </message>
</context>
<context>
    <name>KmlExport</name>
    <message>
        <source>Geographical coordinates are missing, data cannot be exported in KML format</source>
        <translation>Geographical coordinates are missing, data cannot be exported in KML format</translation>
    </message>
    <message>
        <source>The coordinate system EPSG:%1 cannot be used: %2</source>
        <translation>The coordinate system EPSG:%1 cannot be used: %2</translation>
    </message>
    <message>
        <source>The point %1 m along the line cannot be placed on the map (EPSG:%2).</source>
        <translation>The point %1 m along the line cannot be placed on the map (EPSG:%2).</translation>
    </message>
    <message>
        <source>There is no velocity model to export.</source>
        <translation>There is no velocity model to export.</translation>
    </message>
</context>
<context>
    <name>MyTableWidget</name>
    <message>
        <source>Column Limit Exceeded</source>
        <translation>Column Limit Exceeded</translation>
    </message>
    <message>
        <source>The total number of columns in the model exceeds the limit.</source>
        <translation>The total number of columns in the model exceeds the limit.</translation>
    </message>
</context>
<context>
    <name>OtteWriter</name>
    <message>
        <source>The survey has no shot: there is nothing to write into an exchange file.</source>
        <translation>The survey has no shot: there is nothing to write into an exchange file.</translation>
    </message>
    <message>
        <source>Spread %1 has no receivers: the exchange file could not be read back.</source>
        <translation>Spread %1 has no receivers: the exchange file could not be read back.</translation>
    </message>
    <message>
        <source>Shot %1 belongs to no spread: the exchange file could not be read back.</source>
        <translation>Shot %1 belongs to no spread: the exchange file could not be read back.</translation>
    </message>
    <message>
        <source>Shot %1 has no picks: the exchange file could not be read back.</source>
        <translation>Shot %1 has no picks: the exchange file could not be read back.</translation>
    </message>
    <message>
        <source>The survey holds a position or a pick that is not a number: the exchange file could not be read back.</source>
        <translation>The survey holds a position or a pick that is not a number: the exchange file could not be read back.</translation>
    </message>
    <message>
        <source>Shot %1 has not one pick per receiver of its spread: the exchange file could not be read back.</source>
        <translation>Shot %1 has not one pick per receiver of its spread: the exchange file could not be read back.</translation>
    </message>
</context>
<context>
    <name>PaletteDialog</name>
    <message>
        <source>Palette Settings</source>
        <translation>Palette Settings</translation>
    </message>
    <message>
        <source>Create New Palette</source>
        <translation>Create New Palette</translation>
    </message>
    <message>
        <source>Load palettes from files</source>
        <translation>Load palettes from files</translation>
    </message>
    <message>
        <source>Save the selected palette to a file</source>
        <translation>Save the selected palette to a file</translation>
    </message>
    <message>
        <source>Delete Palette</source>
        <translation>Delete Palette</translation>
    </message>
    <message>
        <source>Rename Palette</source>
        <translation>Rename Palette</translation>
    </message>
    <message>
        <source>Save new palette as :</source>
        <translation>Save new palette as :</translation>
    </message>
    <message>
        <source>Open Palette</source>
        <translation>Open Palette</translation>
    </message>
    <message>
        <source>Morvelian Palette (*.xml)</source>
        <translation>Morvelian Palette (*.xml)</translation>
    </message>
    <message>
        <source>Error while loading palette.</source>
        <translation>Error while loading palette.</translation>
    </message>
    <message>
        <source>Save Palette</source>
        <translation>Save Palette</translation>
    </message>
    <message>
        <source>Error while saving palette.</source>
        <translation>Error while saving palette.</translation>
    </message>
</context>
<context>
    <name>PictureSet</name>
    <message>
        <source>Writing the pictures...</source>
        <translation>Writing the pictures...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>Writing %1</translation>
    </message>
</context>
<context>
    <name>ProgressTomography_Dialog</name>
    <message>
        <source>Running tomography ...</source>
        <translation>Running tomography ...</translation>
    </message>
    <message>
        <source>Completed iteration </source>
        <translation>Completed iteration </translation>
    </message>
    <message>
        <source>Stopping ...</source>
        <translation>Stopping ...</translation>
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
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Close without Saving</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>RefractionProcessingDialog</name>
    <message>
        <source>Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>Velocity is less then zero at least one receiver. The profile may not be accurate. Please check input data </translation>
    </message>
    <message>
        <source>Strong lateral velocity variations. The profile may not be accurate.</source>
        <translation>Strong lateral velocity variations. The profile may not be accurate.</translation>
    </message>
    <message>
        <source>The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data </source>
        <translation>The Tg function is less then zero at least one receiver. The profile may not be accurate. Please check input data </translation>
    </message>
    <message>
        <source>The velocity of layer %1 is not above the velocity of the layer above it at least at one receiver. The refractor is not shown there. Please check input data </source>
        <translation>The velocity of layer %1 is not above the velocity of the layer above it at least at one receiver. The refractor is not shown there. Please check input data </translation>
    </message>
    <message>
        <source>The second refractor lies at or above the first one at least at one receiver. The second refractor is not shown there. Please check input data </source>
        <translation>The second refractor lies at or above the first one at least at one receiver. The second refractor is not shown there. Please check input data </translation>
    </message>
    <message>
        <source>Refractor %1: the shot index %2 names no shot of the survey.</source>
        <translation>Refractor %1: the shot index %2 names no shot of the survey.</translation>
    </message>
    <message>
        <source>Refractor %1: the reciprocal shot %2 is disabled. Enable it or choose another pair.</source>
        <translation>Refractor %1: the reciprocal shot %2 is disabled. Enable it or choose another pair.</translation>
    </message>
    <message>
        <source>Refractor %1: the direct shot %2 has fewer than two picks of this refractor at distinct receivers beyond it. Tag more picks or choose another pair.</source>
        <translation>Refractor %1: the direct shot %2 has fewer than two picks of this refractor at distinct receivers beyond it. Tag more picks or choose another pair.</translation>
    </message>
    <message>
        <source>Refractor %1: the reverse shot %2 has fewer than two picks of this refractor at distinct receivers before it. Tag more picks or choose another pair.</source>
        <translation>Refractor %1: the reverse shot %2 has fewer than two picks of this refractor at distinct receivers before it. Tag more picks or choose another pair.</translation>
    </message>
    <message>
        <source>Refractor %1: the velocity-analysis function (tV) could not be computed for any XY distance.</source>
        <translation>Refractor %1: the velocity-analysis function (tV) could not be computed for any XY distance.</translation>
    </message>
    <message>
        <source>Refractor %1: the time-depth function (tG) could not be computed for any XY distance.</source>
        <translation>Refractor %1: the time-depth function (tG) could not be computed for any XY distance.</translation>
    </message>
    <message>
        <source>No layer-1 picks: tag at least two direct-wave picks on one side of a shot.</source>
        <translation>No layer-1 picks: tag at least two direct-wave picks on one side of a shot.</translation>
    </message>
    <message>
        <source>No layer-%1 picks: tag at least two picks of this layer on one side of a shot.</source>
        <translation>No layer-%1 picks: tag at least two picks of this layer on one side of a shot.</translation>
    </message>
    <message>
        <source>The refractor velocity could not be computed: the velocity-analysis function does not grow along the line.</source>
        <translation>The refractor velocity could not be computed: the velocity-analysis function does not grow along the line.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>T-x curves</source>
        <translation>T-x curves</translation>
    </message>
    <message>
        <source>Select layer:</source>
        <translation>Select layer:</translation>
    </message>
    <message>
        <source>Build profiles</source>
        <translation>Build profiles</translation>
    </message>
    <message>
        <source>Phantoming</source>
        <translation>Phantoming</translation>
    </message>
    <message>
        <source>Show layer:</source>
        <translation>Show layer:</translation>
    </message>
    <message>
        <source>Editable</source>
        <translation>Editable</translation>
    </message>
    <message>
        <source>tV/tG</source>
        <translation>tV/tG</translation>
    </message>
    <message>
        <source>Velocity/Profile</source>
        <translation>Velocity/Profile</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the second layer</source>
        <translation>Please select reciprocal shots for the second layer</translation>
    </message>
    <message>
        <source>Please select reciprocal shots for the third layer</source>
        <translation>Please select reciprocal shots for the third layer</translation>
    </message>
    <message>
        <source>Export refraction profile</source>
        <translation>Export refraction profile</translation>
    </message>
    <message>
        <source>Png image (*.png)</source>
        <translation>Png image (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be written to %1.</source>
        <translation>The picture could not be written to %1.</translation>
    </message>
    <message>
        <source>Export refraction data</source>
        <translation>Export refraction data</translation>
    </message>
    <message>
        <source>Comma separated values (*.csv)</source>
        <translation>Comma separated values (*.csv)</translation>
    </message>
    <message>
        <source>The refraction data could not be written to %1: %2</source>
        <translation>The refraction data could not be written to %1: %2</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Travel times</translation>
    </message>
    <message>
        <source>time (ms)</source>
        <translation>time (ms)</translation>
    </message>
    <message>
        <source>Phantom travel times</source>
        <translation>Phantom travel times</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Refraction Profile</source>
        <translation>Refraction Profile</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>There is no refraction profile to export yet: press "Build profiles" first.</source>
        <translation>There is no refraction profile to export yet: press "Build profiles" first.</translation>
    </message>
    <message>
        <source>Assign the layers first: no enabled shot has picks assigned to layer 2, the first refractor.
On the "%1" tab choose the layer in "%2", then click the first and the last pick of each stretch of picks that belongs to it.</source>
        <translation>Assign the layers first: no enabled shot has picks assigned to layer 2, the first refractor.
On the "%1" tab choose the layer in "%2", then click the first and the last pick of each stretch of picks that belongs to it.</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Ops! Something wrong writing ODT file</source>
        <translation>Ops! Something wrong writing ODT file</translation>
    </message>
    <message>
        <source>The PDF report could not be started.</source>
        <translation>The PDF report could not be started.</translation>
    </message>
    <message>
        <source>The PDF report could not be completed.</source>
        <translation>The PDF report could not be completed.</translation>
    </message>
    <message>
        <source>Shot:</source>
        <translation>Shot:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Elevation</translation>
    </message>
    <message>
        <source>Geophones:</source>
        <translation>Geophones:</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Easting</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Northing</translation>
    </message>
    <message>
        <source>First:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Last:</source>
        <translation>Last:</translation>
    </message>
    <message>
        <source>ID:geophone#</source>
        <translation>ID:geophone#</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source> Observed TravelTime / Compuded TravelTime</source>
        <translation> Observed TravelTime / Compuded TravelTime</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read: the report was not written.</source>
        <translation>The picture %1 cannot be read: the report was not written.</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>the starting model fits the picks to their uncertainty</source>
        <translation>the starting model fits the picks to their uncertainty</translation>
    </message>
    <message>
        <source>the picks' uncertainty set for the survey</source>
        <translation>the picks' uncertainty set for the survey</translation>
    </message>
    <message>
        <source>none: the picks tell no uncertainty</source>
        <translation>none: the picks tell no uncertainty</translation>
    </message>
    <message>
        <source>the picks' uncertainty estimated from </source>
        <translation>the picks' uncertainty estimated from </translation>
    </message>
    <message>
        <source>no correction lowers the misfit</source>
        <translation>no correction lowers the misfit</translation>
    </message>
    <message>
        <source>the misfit stopped falling</source>
        <translation>the misfit stopped falling</translation>
    </message>
    <message>
        <source>the misfit reached </source>
        <translation>the misfit reached </translation>
    </message>
    <message>
        <source>no step asked for</source>
        <translation>no step asked for</translation>
    </message>
    <message>
        <source>reciprocal times</source>
        <translation>reciprocal times</translation>
    </message>
    <message>
        <source>all steps done</source>
        <translation>all steps done</translation>
    </message>
    <message>
        <source>pick roughness</source>
        <translation>pick roughness</translation>
    </message>
    <message>
        <source>Elapsed time: [s] %1
</source>
        <translation>Elapsed time: [s] %1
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
        <translation>MaxError: [ms] %1; [%] %2
</translation>
    </message>
    <message>
        <source>Attenuation RMSE: [dB] %1; [%] %2
</source>
        <translation>Attenuation RMSE: [dB] %1; [%] %2
</translation>
    </message>
    <message>
        <source>Stopped by the user after %1 of %2 iterations%3.
</source>
        <translation>Stopped by the user after %1 of %2 iterations%3.
</translation>
    </message>
    <message>
        <source>: the model is that of the last whole iteration</source>
        <translation>: the model is that of the last whole iteration</translation>
    </message>
    <message>
        <source>Stopped after %1 of %2 iterations: %3.
</source>
        <translation>Stopped after %1 of %2 iterations: %3.
</translation>
    </message>
</context>
<context>
    <name>SWavesLoader</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Add S Waves SX</source>
        <translation>Add S Waves SX</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Remove Selected</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Add S Waves DX</source>
        <translation>Add S Waves DX</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Load S Waves</source>
        <translation>Load S Waves</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Shot Position X</source>
        <translation>Shot Position X</translation>
    </message>
    <message>
        <source>Shot Position Y</source>
        <translation>Shot Position Y</translation>
    </message>
    <message>
        <source>Geophone geometry ID</source>
        <translation>Geophone geometry ID</translation>
    </message>
    <message>
        <source>Geometry ID</source>
        <translation>Geometry ID</translation>
    </message>
    <message>
        <source>Geophones</source>
        <translation>Geophones</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Open Seismic Trace</translation>
    </message>
    <message>
        <source>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</source>
        <translation>SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)</translation>
    </message>
    <message>
        <source> is already in. 
Ignored.</source>
        <translation> is already in. 
Ignored.</translation>
    </message>
    <message>
        <source> is already in, but as an opposite wave. 
</source>
        <translation> is already in, but as an opposite wave. 
</translation>
    </message>
    <message>
        <source>Remove it before loading it again.</source>
        <translation>Remove it before loading it again.</translation>
    </message>
    <message>
        <source> cannot be read as SEG-2 or holds no traces. 
Ignored.</source>
        <translation> cannot be read as SEG-2 or holds no traces. 
Ignored.</translation>
    </message>
    <message>
        <source>No SX Traces.</source>
        <translation>No SX Traces.</translation>
    </message>
    <message>
        <source>No DX Traces.</source>
        <translation>No DX Traces.</translation>
    </message>
    <message>
        <source>The number of DX and SX Traces does not match.</source>
        <translation>The number of DX and SX Traces does not match.</translation>
    </message>
    <message>
        <source>Multiple DX Traces have the same shot.</source>
        <translation>Multiple DX Traces have the same shot.</translation>
    </message>
    <message>
        <source>Multiple SX Traces have the same shot.</source>
        <translation>Multiple SX Traces have the same shot.</translation>
    </message>
    <message>
        <source>Shots or geophone IDs do not match (DX &lt;--&gt; SX).</source>
        <translation>Shots or geophone IDs do not match (DX &lt;--&gt; SX).</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>SaveFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>SaveProjectLogDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>SAVED XML</source>
        <translation>SAVED XML</translation>
    </message>
    <message>
        <source>Saving grid...</source>
        <translation>Saving grid...</translation>
    </message>
    <message>
        <source>SAVED TRACES</source>
        <translation>SAVED TRACES</translation>
    </message>
    <message>
        <source>Saving palettes...</source>
        <translation>Saving palettes...</translation>
    </message>
    <message>
        <source>SAVED GRID</source>
        <translation>SAVED GRID</translation>
    </message>
    <message>
        <source>Saving traces...</source>
        <translation>Saving traces...</translation>
    </message>
    <message>
        <source>SAVED PALETTES</source>
        <translation>SAVED PALETTES</translation>
    </message>
    <message>
        <source>Compressing...</source>
        <translation>Compressing...</translation>
    </message>
    <message>
        <source>COMPRESSED</source>
        <translation>COMPRESSED</translation>
    </message>
    <message>
        <source>Removing temporary files...</source>
        <translation>Removing temporary files...</translation>
    </message>
    <message>
        <source>Loaded XML</source>
        <translation>Loaded XML</translation>
    </message>
    <message>
        <source>Loading grid...</source>
        <translation>Loading grid...</translation>
    </message>
    <message>
        <source>Loaded TRACES</source>
        <translation>Loaded TRACES</translation>
    </message>
    <message>
        <source>Loading palettes...</source>
        <translation>Loading palettes...</translation>
    </message>
    <message>
        <source>Loaded GRID</source>
        <translation>Loaded GRID</translation>
    </message>
    <message>
        <source>Loading traces...</source>
        <translation>Loading traces...</translation>
    </message>
    <message>
        <source>Extracted</source>
        <translation>Extracted</translation>
    </message>
    <message>
        <source>Loading XML</source>
        <translation>Loading XML</translation>
    </message>
    <message>
        <source>Loaded PALETTES</source>
        <translation>Loaded PALETTES</translation>
    </message>
    <message>
        <source>COMPLETED</source>
        <translation>COMPLETED</translation>
    </message>
    <message>
        <source>Reading trace file %1 of %2</source>
        <translation>Reading trace file %1 of %2</translation>
    </message>
    <message>
        <source>Saving trace file %1 of %2</source>
        <translation>Saving trace file %1 of %2</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Cancelling...</translation>
    </message>
    <message>
        <source>Extracting...</source>
        <translation>Extracting...</translation>
    </message>
    <message>
        <source>Saving XML...</source>
        <translation>Saving XML...</translation>
    </message>
</context>
<context>
    <name>SelectCSVDelimiterDialog</name>
    <message>
        <source>Select CSV Separator</source>
        <translation>Select CSV Separator</translation>
    </message>
    <message>
        <source>CSV Separator</source>
        <translation>CSV Separator</translation>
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
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Direct shot</source>
        <translation>Direct shot</translation>
    </message>
    <message>
        <source>Reverse shot</source>
        <translation>Reverse shot</translation>
    </message>
    <message>
        <source>A shot cannot be both the direct and the reverse shot: choose two different shots.</source>
        <translation>A shot cannot be both the direct and the reverse shot: choose two different shots.</translation>
    </message>
    <message>
        <source>Choose a direct shot and a reverse shot.</source>
        <translation>Choose a direct shot and a reverse shot.</translation>
    </message>
</context>
<context>
    <name>SetFreqDialog</name>
    <message>
        <source>Set frequence of refracted signal</source>
        <translation>Set frequence of refracted signal</translation>
    </message>
    <message>
        <source>Set signal frequence (Hz) (e.g. 50Hz)</source>
        <translation>Set signal frequence (Hz) (e.g. 50Hz)</translation>
    </message>
    <message>
        <source>This value influence Q-Factor tomography.</source>
        <translation>This value influence Q-Factor tomography.</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>App Style</source>
        <translation>App Style</translation>
    </message>
    <message>
        <source>Application style:</source>
        <translation>Application style:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Dark theme</source>
        <translation>Dark theme</translation>
    </message>
    <message>
        <source>Light theme</source>
        <translation>Light theme</translation>
    </message>
    <message>
        <source>Traveltime Visualization</source>
        <translation>Traveltime Visualization</translation>
    </message>
    <message>
        <source>Use two colors visualization</source>
        <translation>Use two colors visualization</translation>
    </message>
    <message>
        <source>Trace Visualization</source>
        <translation>Trace Visualization</translation>
    </message>
    <message>
        <source>Fill Wiggle</source>
        <translation>Fill Wiggle</translation>
    </message>
    <message>
        <source>Show Filtered (if already filtered)</source>
        <translation>Show Filtered (if already filtered)</translation>
    </message>
    <message>
        <source>Cut Horizontally (not to mix djacent traces up)</source>
        <translation>Cut Horizontally (not to mix djacent traces up)</translation>
    </message>
    <message>
        <source>Horizontal Zoom In</source>
        <translation>Horizontal Zoom In</translation>
    </message>
    <message>
        <source>Show all traces side by side</source>
        <translation>Show all traces side by side</translation>
    </message>
    <message>
        <source>User Settings</source>
        <translation>User Settings</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Morvelian - User Settings</source>
        <translation>Morvelian - User Settings</translation>
    </message>
    <message>
        <source>Select your language:</source>
        <translation>Select your language:</translation>
    </message>
</context>
<context>
    <name>SgtWriter</name>
    <message>
        <source>The survey has no picked time: there is nothing to write into a .sgt file.</source>
        <translation>The survey has no picked time: there is nothing to write into a .sgt file.</translation>
    </message>
    <message>
        <source>Shot %1 belongs to no spread: its picks have no receivers to write.</source>
        <translation>Shot %1 belongs to no spread: its picks have no receivers to write.</translation>
    </message>
    <message>
        <source>Shot %1 has not one pick per receiver of its spread: its picks cannot be given their receivers.</source>
        <translation>Shot %1 has not one pick per receiver of its spread: its picks cannot be given their receivers.</translation>
    </message>
    <message>
        <source>The survey holds a position or a pick that is not a number: the .sgt file could not be read back.</source>
        <translation>The survey holds a position or a pick that is not a number: the .sgt file could not be read back.</translation>
    </message>
    <message>
        <source>Shots %1 and %2 lie at the same place and both have a time at the receiver at x = %3 m: a .sgt file holds one time per source and receiver.</source>
        <translation>Shots %1 and %2 lie at the same place and both have a time at the receiver at x = %3 m: a .sgt file holds one time per source and receiver.</translation>
    </message>
    <message>
        <source>Shot %1 has times at two receivers at x = %2 m: a .sgt file holds one time per source and receiver.</source>
        <translation>Shot %1 has times at two receivers at x = %2 m: a .sgt file holds one time per source and receiver.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>The file %1 cannot be opened for writing: %2</source>
        <translation>The file %1 cannot be opened for writing: %2</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>TracingShown</name>
    <message>
        <source>Iteration %1: correcting the model along its rays</source>
        <translation>Iteration %1: correcting the model along its rays</translation>
    </message>
    <message>
        <source>Tracing the starting model: shot %1 of %2</source>
        <translation>Tracing the starting model: shot %1 of %2</translation>
    </message>
    <message>
        <source>Iteration %1, trial model %2: shot %3 of %4</source>
        <translation>Iteration %1, trial model %2: shot %3 of %4</translation>
    </message>
</context>
<context>
    <name>VelocityText</name>
    <message>
        <source>There is no velocity model to export.</source>
        <translation>There is no velocity model to export.</translation>
    </message>
</context>
<context>
    <name>VersionChecker</name>
    <message>
        <source>Failed to check for updates.</source>
        <translation>Failed to check for updates.</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>No updates available.</translation>
    </message>
    <message>
        <source>New version available!</source>
        <translation>New version available!</translation>
    </message>
    <message>
        <source>A new version of Morvelian is available. Do you want to download it?</source>
        <translation>A new version of Morvelian is available. Do you want to download it?</translation>
    </message>
</context>
<context>
    <name>WaveTypeChooser</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Which kind of Wave are you going to use?</source>
        <translation>Which kind of Wave are you going to use?</translation>
    </message>
    <message>
        <source>P Wave</source>
        <translation>P Wave</translation>
    </message>
    <message>
        <source>S Wave</source>
        <translation>S Wave</translation>
    </message>
    <message>
        <source>Select your wave type.</source>
        <translation>Select your wave type.</translation>
    </message>
</context>
<context>
    <name>contourlines_dialog</name>
    <message>
        <source>Set contour line</source>
        <translation>Set contour line</translation>
    </message>
    <message>
        <source> Equally spaced contour values</source>
        <translation> Equally spaced contour values</translation>
    </message>
    <message>
        <source># Values</source>
        <translation># Values</translation>
    </message>
    <message>
        <source>Customized Contour Values</source>
        <translation>Customized Contour Values</translation>
    </message>
    <message>
        <source>Values           </source>
        <translation>Values           </translation>
    </message>
    <message>
        <source>Add One More Value</source>
        <translation>Add One More Value</translation>
    </message>
    <message>
        <source>Save Isovalues</source>
        <translation>Save Isovalues</translation>
    </message>
    <message>
        <source>Load Isovalues</source>
        <translation>Load Isovalues</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Remove All</translation>
    </message>
    <message>
        <source>Show Contours (on top of  Tomographic Profile)</source>
        <translation>Show Contours (on top of  Tomographic Profile)</translation>
    </message>
    <message>
        <source>Show Filled Contours</source>
        <translation>Show Filled Contours</translation>
    </message>
    <message>
        <source>Show Contours (on Vertical Gradient of Velocity)</source>
        <translation>Show Contours (on Vertical Gradient of Velocity)</translation>
    </message>
    <message>
        <source>Contours colour:</source>
        <translation>Contours colour:</translation>
    </message>
    <message>
        <source>Show Contours (on Laplacian Gradient of Velocity)</source>
        <translation>Show Contours (on Laplacian Gradient of Velocity)</translation>
    </message>
    <message>
        <source>Show label every N contour lines</source>
        <translation>Show label every N contour lines</translation>
    </message>
    <message>
        <source>Label size</source>
        <translation>Label size</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Select background color</translation>
    </message>
    <message>
        <source>Isolines (*.csv)</source>
        <translation>Isolines (*.csv)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Cannot save file </source>
        <translation>Cannot save file </translation>
    </message>
    <message>
        <source>Cannot open file </source>
        <translation>Cannot open file </translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Some loaded isovalues were out of range. Ignored.</source>
        <translation>Some loaded isovalues were out of range. Ignored.</translation>
    </message>
</context>
<context>
    <name>doFilteringDialog</name>
    <message>
        <source>Trace Filtering</source>
        <translation>Trace Filtering</translation>
    </message>
    <message>
        <source>High Pass Filter</source>
        <translation>High Pass Filter</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Low Pass Filter</source>
        <translation>Low Pass Filter</translation>
    </message>
    <message>
        <source>Apply filter to:</source>
        <translation>Apply filter to:</translation>
    </message>
    <message>
        <source>Original data</source>
        <translation>Original data</translation>
    </message>
    <message>
        <source>Filtered data</source>
        <translation>Filtered data</translation>
    </message>
    <message>
        <source>Display:</source>
        <translation>Display:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Filtered</source>
        <translation>Filtered</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Caution</source>
        <translation>Caution</translation>
    </message>
    <message>
        <source>No filter applied. The cut-off frequency must be greater than 0 Hz and less than %1 Hz.</source>
        <translation>No filter applied. The cut-off frequency must be greater than 0 Hz and less than %1 Hz.</translation>
    </message>
    <message>
        <source>No filter applied. %1.</source>
        <translation>No filter applied. %1.</translation>
    </message>
    <message>
        <source>No filter applied. Filter order must be greater then 0.</source>
        <translation>No filter applied. Filter order must be greater then 0.</translation>
    </message>
</context>
<context>
    <name>draw1DVelocityProfile</name>
    <message>
        <source>Velocity (m/s)</source>
        <translation>Velocity (m/s)</translation>
    </message>
    <message>
        <source>Depth (m)</source>
        <translation>Depth (m)</translation>
    </message>
</context>
<context>
    <name>drawTraces</name>
    <message>
        <source>Shot position: %1</source>
        <translation>Shot position: %1</translation>
    </message>
</context>
<context>
    <name>editGeomEdit</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Number of chanels:</source>
        <translation>Number of chanels:</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Autofill</source>
        <translation>Autofill</translation>
    </message>
    <message>
        <source>Load Geometry</source>
        <translation>Load Geometry</translation>
    </message>
    <message>
        <source>Save Geometry</source>
        <translation>Save Geometry</translation>
    </message>
    <message>
        <source>Set Geophones Geometry</source>
        <translation>Set Geophones Geometry</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>A spread can have at most %1 channels; %2 were asked for.</source>
        <translation>A spread can have at most %1 channels; %2 were asked for.</translation>
    </message>
    <message>
        <source>Open Geometry</source>
        <translation>Open Geometry</translation>
    </message>
    <message>
        <source>CSV format (*.csv)</source>
        <translation>CSV format (*.csv)</translation>
    </message>
    <message>
        <source>The file holds %1 channels, the spread %2.</source>
        <translation>The file holds %1 channels, the spread %2.</translation>
    </message>
    <message>
        <source>Invalid geometry file.</source>
        <translation>Invalid geometry file.</translation>
    </message>
    <message>
        <source>Geophones Geometry (*.csv)</source>
        <translation>Geophones Geometry (*.csv)</translation>
    </message>
</context>
<context>
    <name>editGeomWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>geomTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>gridDialog</name>
    <message>
        <source>Grid Settings</source>
        <translation>Grid Settings</translation>
    </message>
    <message>
        <source>Array length (m)</source>
        <translation>Array length (m)</translation>
    </message>
    <message>
        <source>Max. depth (m)</source>
        <translation>Max. depth (m)</translation>
    </message>
    <message>
        <source>Cell size (m) </source>
        <translation>Cell size (m) </translation>
    </message>
    <message>
        <source>N° of nodes per cell side</source>
        <translation>N° of nodes per cell side</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>Invalid parameter</translation>
    </message>
    <message>
        <source>The max depth parameter set to 0.0 is not valid for tomography</source>
        <translation>The max depth parameter set to 0.0 is not valid for tomography</translation>
    </message>
    <message>
        <source>Memory warning</source>
        <translation>Memory warning</translation>
    </message>
    <message>
        <source>A large number of nodes may require a lot of memory</source>
        <translation>A large number of nodes may require a lot of memory</translation>
    </message>
</context>
<context>
    <name>licenseDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>license</source>
        <translation>license</translation>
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
        <translation>Traces</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Travel times</translation>
    </message>
    <message>
        <source>Amplitudes (log)</source>
        <translation>Amplitudes (log)</translation>
    </message>
    <message>
        <source>Show computed Travel Times</source>
        <translation>Show computed Travel Times</translation>
    </message>
    <message>
        <source>Show All Picks</source>
        <translation>Show All Picks</translation>
    </message>
    <message>
        <source>Show amplitude sampling windows</source>
        <translation>Show amplitude sampling windows</translation>
    </message>
    <message>
        <source>Show Only Traces</source>
        <translation>Show Only Traces</translation>
    </message>
    <message>
        <source>Show Filtered Traces</source>
        <translation>Show Filtered Traces</translation>
    </message>
    <message>
        <source>Show travel times tollerance</source>
        <translation>Show travel times tollerance</translation>
    </message>
    <message>
        <source>Target curves</source>
        <translation>Target curves</translation>
    </message>
    <message>
        <source>Attenuation</source>
        <translation>Attenuation</translation>
    </message>
    <message>
        <source>Tomographic profile</source>
        <translation>Tomographic profile</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>KML</source>
        <translation>KML</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Show Velocity Gradient</source>
        <translation>Show Velocity Gradient</translation>
    </message>
    <message>
        <source>Show Geophones</source>
        <translation>Show Geophones</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>New...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Import TravelTimes...</source>
        <translation>Import TravelTimes...</translation>
    </message>
    <message>
        <source>Load traveltimes</source>
        <translation>Load traveltimes</translation>
    </message>
    <message>
        <source>Apply smoothing</source>
        <translation>Apply smoothing</translation>
    </message>
    <message>
        <source>Run tomography inversion</source>
        <translation>Run tomography inversion</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Grid view</source>
        <translation>Grid view</translation>
    </message>
    <message>
        <source>Smooth view</source>
        <translation>Smooth view</translation>
    </message>
    <message>
        <source>Export tomographic data ...</source>
        <translation>Export tomographic data ...</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Show the next seismic file</source>
        <translation>Show the next seismic file</translation>
    </message>
    <message>
        <source>Shift+Num+Right</source>
        <translation>Shift+Num+Right</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>Show the previous file</source>
        <translation>Show the previous file</translation>
    </message>
    <message>
        <source>Shift+Num+Left</source>
        <translation>Shift+Num+Left</translation>
    </message>
    <message>
        <source>Define model velocity...</source>
        <translation>Define model velocity...</translation>
    </message>
    <message>
        <source>Load Project...</source>
        <translation>Load Project...</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Save Project As...</source>
        <translation>Save Project As...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Images ...</source>
        <translation>Images ...</translation>
    </message>
    <message>
        <source>AutoPick</source>
        <translation>AutoPick</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Geometry ...</source>
        <translation>Geometry ...</translation>
    </message>
    <message>
        <source>Grid ...</source>
        <translation>Grid ...</translation>
    </message>
    <message>
        <source>PDF ...</source>
        <translation>PDF ...</translation>
    </message>
    <message>
        <source>Palette Options...</source>
        <translation>Palette Options...</translation>
    </message>
    <message>
        <source>ODT...</source>
        <translation>ODT...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>On line help</source>
        <translation>On line help</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Show Rays</source>
        <translation>Show Rays</translation>
    </message>
    <message>
        <source>Overlay the seismic rays to profile</source>
        <translation>Overlay the seismic rays to profile</translation>
    </message>
    <message>
        <source>Fill wiggle</source>
        <translation>Fill wiggle</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Show Contour Lines</source>
        <translation>Show Contour Lines</translation>
    </message>
    <message>
        <source>Set geographic coordinates ...</source>
        <translation>Set geographic coordinates ...</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Reset View</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Vertical Gradient</source>
        <translation>Vertical Gradient</translation>
    </message>
    <message>
        <source>Laplacian Gradient</source>
        <translation>Laplacian Gradient</translation>
    </message>
    <message>
        <source>Show Tomographic Profile</source>
        <translation>Show Tomographic Profile</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>Filter...</source>
        <translation>Filter...</translation>
    </message>
    <message>
        <source>Apply Tacet</source>
        <translation>Apply Tacet</translation>
    </message>
    <message>
        <source>Apply Tacet - The Noise Reduction tool for seismic refraction data</source>
        <translation>Apply Tacet - The Noise Reduction tool for seismic refraction data</translation>
    </message>
    <message>
        <source>AGC</source>
        <translation>AGC</translation>
    </message>
    <message>
        <source>Refraction (GRM) ...</source>
        <translation>Refraction (GRM) ...</translation>
    </message>
    <message>
        <source>Refraction processing applying GRM</source>
        <translation>Refraction processing applying GRM</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>Show refraction</source>
        <translation>Show refraction</translation>
    </message>
    <message>
        <source>Show scalarbar</source>
        <translation>Show scalarbar</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>Take a Screenshot of the tomographic profile</source>
        <translation>Take a Screenshot of the tomographic profile</translation>
    </message>
    <message>
        <source>Export TravelTimes...</source>
        <translation>Export TravelTimes...</translation>
    </message>
    <message>
        <source>Show Information Density Layer</source>
        <translation>Show Information Density Layer</translation>
    </message>
    <message>
        <source>Show Grid Lines</source>
        <translation>Show Grid Lines</translation>
    </message>
    <message>
        <source>Set title ...</source>
        <translation>Set title ...</translation>
    </message>
    <message>
        <source>Set prject title</source>
        <translation>Set prject title</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Show title ...</source>
        <translation>Show title ...</translation>
    </message>
    <message>
        <source>Tomography to text file ...</source>
        <translation>Tomography to text file ...</translation>
    </message>
    <message>
        <source>Export tomography as a XYZVelocity gridded text file</source>
        <translation>Export tomography as a XYZVelocity gridded text file</translation>
    </message>
    <message>
        <source>Tomographic profile ...</source>
        <translation>Tomographic profile ...</translation>
    </message>
    <message>
        <source>Seismic line ...</source>
        <translation>Seismic line ...</translation>
    </message>
    <message>
        <source>Export seismic line to KML</source>
        <translation>Export seismic line to KML</translation>
    </message>
    <message>
        <source>Vertical average velocity profile ...</source>
        <translation>Vertical average velocity profile ...</translation>
    </message>
    <message>
        <source>Normalized vertical gradient</source>
        <translation>Normalized vertical gradient</translation>
    </message>
    <message>
        <source>Show the map of z*(dv/dz)/v</source>
        <translation>Show the map of z*(dv/dz)/v</translation>
    </message>
    <message>
        <source>Show Attenuation Tomography Profile</source>
        <translation>Show Attenuation Tomography Profile</translation>
    </message>
    <message>
        <source>AutoAmplitude sampling ...</source>
        <translation>AutoAmplitude sampling ...</translation>
    </message>
    <message>
        <source>Show Q-Factor Tomography</source>
        <translation>Show Q-Factor Tomography</translation>
    </message>
    <message>
        <source>View travel times table ...</source>
        <translation>View travel times table ...</translation>
    </message>
    <message>
        <source>Set sempling window</source>
        <translation>Set sempling window</translation>
    </message>
    <message>
        <source>Restore previous model</source>
        <translation>Restore previous model</translation>
    </message>
    <message>
        <source>Set travel times tollerance ... </source>
        <translation>Set travel times tollerance ... </translation>
    </message>
    <message>
        <source>Enable attenuation processing...</source>
        <translation>Enable attenuation processing...</translation>
    </message>
    <message>
        <source>Enable attenuation processing at project level</source>
        <translation>Enable attenuation processing at project level</translation>
    </message>
    <message>
        <source>Show intensity map</source>
        <translation>Show intensity map</translation>
    </message>
    <message>
        <source>Define frequence...</source>
        <translation>Define frequence...</translation>
    </message>
    <message>
        <source>Define frequence of refracted signal to compute QFactor tomography</source>
        <translation>Define frequence of refracted signal to compute QFactor tomography</translation>
    </message>
    <message>
        <source>Check for update</source>
        <translation>Check for update</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Zoom Time In</source>
        <translation>Zoom Time In</translation>
    </message>
    <message>
        <source>Zoom Time Out</source>
        <translation>Zoom Time Out</translation>
    </message>
    <message>
        <source>The document has been modified</source>
        <translation>The document has been modified</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Do you want to save your changes?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Geophones do not have geometry! 
</source>
        <translation>Geophones do not have geometry! 
</translation>
    </message>
    <message>
        <source>Please set the position of geophones
</source>
        <translation>Please set the position of geophones
</translation>
    </message>
    <message>
        <source>Grid too large</source>
        <translation>Grid too large</translation>
    </message>
    <message>
        <source>A grid of %1 x %2 cells with %3 nodes per cell side needs about %4 GB of memory, more than the %5 GB of this computer.
The current grid is kept.</source>
        <translation>A grid of %1 x %2 cells with %3 nodes per cell side needs about %4 GB of memory, more than the %5 GB of this computer.
The current grid is kept.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Save TravelTimeExchange</source>
        <translation>Save TravelTimeExchange</translation>
    </message>
    <message>
        <source>Travel times (*.otte *.sgt);;Open Travel Time Exchange format (*.otte);;Unified data format (*.sgt);;All Files (*)</source>
        <translation>Travel times (*.otte *.sgt);;Open Travel Time Exchange format (*.otte);;Unified data format (*.sgt);;All Files (*)</translation>
    </message>
    <message>
        <source>Export Gridded Data</source>
        <translation>Export Gridded Data</translation>
    </message>
    <message>
        <source>Save gridded tomographic velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Save gridded tomographic velocity in a text file (*.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Export average velocity</source>
        <translation>Export average velocity</translation>
    </message>
    <message>
        <source>Save vertical profile of velocity in a text file (*.txt);;All Files (*)</source>
        <translation>Save vertical profile of velocity in a text file (*.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Geographical coordinates are missing, data cannot be exported in KML format</source>
        <translation>Geographical coordinates are missing, data cannot be exported in KML format</translation>
    </message>
    <message>
        <source> Shots and Receivers </source>
        <translation> Shots and Receivers </translation>
    </message>
    <message>
        <source>Export Seismic Line to KML</source>
        <translation>Export Seismic Line to KML</translation>
    </message>
    <message>
        <source>KML (*.kml);;All Files (*)</source>
        <translation>KML (*.kml);;All Files (*)</translation>
    </message>
    <message>
        <source>log(Signal intensity)</source>
        <translation>log(Signal intensity)</translation>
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
        <translation>No shot of this survey has loaded traces: the amplitudes cannot be sampled.</translation>
    </message>
    <message>
        <source>/Quickstartmorvelian.pdf</source>
        <translation>/Quickstartmorvelian.pdf</translation>
    </message>
    <message>
        <source>Open Seismic Trace</source>
        <translation>Open Seismic Trace</translation>
    </message>
    <message>
        <source>Seismic traces (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;SEG2 format (*.sg2 *.dat *.seg2);;SEG-Y format (*.sgy *.segy);;Seismic Unix format (*.su);;All Files (*)</source>
        <translation>Seismic traces (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;SEG2 format (*.sg2 *.dat *.seg2);;SEG-Y format (*.sgy *.segy);;Seismic Unix format (*.su);;All Files (*)</translation>
    </message>
    <message>
        <source>Unsupported file format.</source>
        <translation>Unsupported file format.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Error occured</source>
        <translation>Error occured</translation>
    </message>
    <message>
        <source>Error while loading one or more traces.</source>
        <translation>Error while loading one or more traces.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Uncomplete set of picks. 
 
</source>
        <translation>Uncomplete set of picks. 
 
</translation>
    </message>
    <message>
        <source>Do you want to run refraction processing anyway? </source>
        <translation>Do you want to run refraction processing anyway? </translation>
    </message>
    <message>
        <source>The refraction data did not fit the survey (%1). The layer codes, the reciprocal shot pairs and the results have been cleared.</source>
        <translation>The refraction data did not fit the survey (%1). The layer codes, the reciprocal shot pairs and the results have been cleared.</translation>
    </message>
    <message>
        <source>The information layer has not yet been calculated or loaded, this project may be an old version.
Pease run the tomography to compute the information layer</source>
        <translation>The information layer has not yet been calculated or loaded, this project may be an old version.
Pease run the tomography to compute the information layer</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>Morvelian projects (*.morvl);;All Files (*)</source>
        <translation>Morvelian projects (*.morvl);;All Files (*)</translation>
    </message>
    <message>
        <source> is not a valid project.

</source>
        <translation> is not a valid project.

</translation>
    </message>
    <message>
        <source>Error while loading traces: Invalid file format.</source>
        <translation>Error while loading traces: Invalid file format.</translation>
    </message>
    <message>
        <source> lacks parts of a project and was opened without them:</source>
        <translation> lacks parts of a project and was opened without them:</translation>
    </message>
    <message>
        <source>

Save it under a new name to keep it.</source>
        <translation>

Save it under a new name to keep it.</translation>
    </message>
    <message>
        <source>The project %1 could not be saved:
%2</source>
        <translation>The project %1 could not be saved:
%2</translation>
    </message>
    <message>
        <source>These pictures could not be written:</source>
        <translation>These pictures could not be written:</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>Save Screenshot</source>
        <translation>Save Screenshot</translation>
    </message>
    <message>
        <source>Image file png (*.png)</source>
        <translation>Image file png (*.png)</translation>
    </message>
    <message>
        <source>Open TravelTimeExchange</source>
        <translation>Open TravelTimeExchange</translation>
    </message>
    <message>
        <source>Travel times (*.otte *.sgt *.txt *.xyz *.XYZ *.csv *.CSV *.SGT);;OpenTravelTimeExchange format (*.otte);;Unified data format (*.sgt *.SGT);;All Files (*)</source>
        <translation>Travel times (*.otte *.sgt *.txt *.xyz *.XYZ *.csv *.CSV *.SGT);;OpenTravelTimeExchange format (*.otte);;Unified data format (*.sgt *.SGT);;All Files (*)</translation>
    </message>
    <message>
        <source> is not a valid TT file.</source>
        <translation> is not a valid TT file.</translation>
    </message>
    <message>
        <source>Load seismic traces</source>
        <translation>Load seismic traces</translation>
    </message>
    <message>
        <source>Do you want to load seismic data togheter with otte file?</source>
        <translation>Do you want to load seismic data togheter with otte file?</translation>
    </message>
    <message>
        <source> Profile</source>
        <translation> Profile</translation>
    </message>
    <message>
        <source>Export Tomography to KML</source>
        <translation>Export Tomography to KML</translation>
    </message>
    <message>
        <source>Warning:</source>
        <translation>Warning:</translation>
    </message>
    <message>
        <source>Do you want to run tomography inversion anyway? </source>
        <translation>Do you want to run tomography inversion anyway? </translation>
    </message>
    <message>
        <source>Inversion results</source>
        <translation>Inversion results</translation>
    </message>
    <message>
        <source>Save ODT</source>
        <translation>Save ODT</translation>
    </message>
    <message>
        <source>Open document format (*.odt);;All Files (*)</source>
        <translation>Open document format (*.odt);;All Files (*)</translation>
    </message>
    <message>
        <source>Writing the ODT report...</source>
        <translation>Writing the ODT report...</translation>
    </message>
    <message>
        <source>Ops! Something wrong writing ODT file</source>
        <translation>Ops! Something wrong writing ODT file</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Portable Document Format (*.pdf);;All Files (*)</source>
        <translation>Portable Document Format (*.pdf);;All Files (*)</translation>
    </message>
    <message>
        <source>Writing the PDF report...</source>
        <translation>Writing the PDF report...</translation>
    </message>
    <message>
        <source>Ops! Something wrong writing PDF file</source>
        <translation>Ops! Something wrong writing PDF file</translation>
    </message>
    <message>
        <source>The picture %1 could not be drawn.</source>
        <translation>The picture %1 could not be drawn.</translation>
    </message>
    <message>
        <source>The user guide was not found:
%1</source>
        <translation>The user guide was not found:
%1</translation>
    </message>
    <message>
        <source>No application could open the user guide. You can open it by hand:
%1</source>
        <translation>No application could open the user guide. You can open it by hand:
%1</translation>
    </message>
    <message>
        <source>The new grid replaced the previous model; %1 brings it back.</source>
        <translation>The new grid replaced the previous model; %1 brings it back.</translation>
    </message>
    <message>
        <source>the on-line help</source>
        <translation>the on-line help</translation>
    </message>
    <message>
        <source>No browser could open %1. You can open it by hand:
%2</source>
        <translation>No browser could open %1. You can open it by hand:
%2</translation>
    </message>
    <message>
        <source>the download page</source>
        <translation>the download page</translation>
    </message>
    <message>
        <source>Inversion running</source>
        <translation>Inversion running</translation>
    </message>
    <message>
        <source>%1 is not possible while the inversion runs.
Stop it with Cancel in its progress window, or wait for its end.</source>
        <translation>%1 is not possible while the inversion runs.
Stop it with Cancel in its progress window, or wait for its end.</translation>
    </message>
    <message>
        <source>Load Project</source>
        <translation>Load Project</translation>
    </message>
    <message>
        <source>Tracing the rays of the stored model...</source>
        <translation>Tracing the rays of the stored model...</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Save Project As</translation>
    </message>
    <message>
        <source>%1 of the chosen files cannot be read.</source>
        <translation>%1 of the chosen files cannot be read.</translation>
    </message>
    <message>
        <source>No survey was made of the chosen files; the open survey is unchanged.</source>
        <translation>No survey was made of the chosen files; the open survey is unchanged.</translation>
    </message>
    <message>
        <source>The survey has no geophone</source>
        <translation>The survey has no geophone</translation>
    </message>
    <message>
        <source>The survey has a single geophone</source>
        <translation>The survey has a single geophone</translation>
    </message>
    <message>
        <source>Automatic picking running</source>
        <translation>Automatic picking running</translation>
    </message>
    <message>
        <source>%1 is not possible while the automatic picking runs.
Stop it with Cancel in its progress window, or wait for its end.</source>
        <translation>%1 is not possible while the automatic picking runs.
Stop it with Cancel in its progress window, or wait for its end.</translation>
    </message>
    <message>
        <source>Writing the screenshot of %1 x %2 pixels ...</source>
        <translation>Writing the screenshot of %1 x %2 pixels ...</translation>
    </message>
    <message>
        <source>Picking first breaks: %1 of %2 shots done</source>
        <translation>Picking first breaks: %1 of %2 shots done</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>read only while the inversion runs</source>
        <translation>read only while the inversion runs</translation>
    </message>
    <message>
        <source>Set them with %1.</source>
        <translation>Set them with %1.</translation>
    </message>
    <message>
        <source>Shot %1 at x = %2 m lies %3 m below the surface, a depth the grid cannot hold: its rays start on the surface</source>
        <translation>Shot %1 at x = %2 m lies %3 m below the surface, a depth the grid cannot hold: its rays start on the surface</translation>
    </message>
    <message>
        <source>Shot %1 at x = %2 m lies %3 m above the surface, a height the grid cannot hold: its rays start on the surface</source>
        <translation>Shot %1 at x = %2 m lies %3 m above the surface, a height the grid cannot hold: its rays start on the surface</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source> (shots beyond this one: %1, in the log %2)</source>
        <translation> (shots beyond this one: %1, in the log %2)</translation>
    </message>
    <message>
        <source>: a tomographic section needs geophones at two or more positions.
Make a new survey in File &gt; New from the trace files of geophones at two or more positions.</source>
        <translation>: a tomographic section needs geophones at two or more positions.
Make a new survey in File &gt; New from the trace files of geophones at two or more positions.</translation>
    </message>
    <message>
        <source>Reading the shot files: %1 of %2 read</source>
        <translation>Reading the shot files: %1 of %2 read</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>The chosen files hold no trace</source>
        <translation>The chosen files hold no trace</translation>
    </message>
    <message>
        <source>The chosen files hold the traces of a single geophone</source>
        <translation>The chosen files hold the traces of a single geophone</translation>
    </message>
    <message>
        <source>: a tomographic section needs geophones at two or more positions.
Choose in File &gt; New the trace files of geophones at two or more positions.</source>
        <translation>: a tomographic section needs geophones at two or more positions.
Choose in File &gt; New the trace files of geophones at two or more positions.</translation>
    </message>
    <message>
        <source>AutoPick stopped: %1 of %2 shots picked, %3 left with the picks they had</source>
        <translation>AutoPick stopped: %1 of %2 shots picked, %3 left with the picks they had</translation>
    </message>
    <message>
        <source>Building the grid of %1 x %2 cells...</source>
        <translation>Building the grid of %1 x %2 cells...</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>The grid of %1 x %2 cells was not built: its build was cancelled.</source>
        <translation>The grid of %1 x %2 cells was not built: its build was cancelled.</translation>
    </message>
    <message>
        <source>Tracing the rays of the previous model: %1 of %2 shots</source>
        <translation>Tracing the rays of the previous model: %1 of %2 shots</translation>
    </message>
    <message>
        <source>Drawing the previous model...</source>
        <translation>Drawing the previous model...</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Stopped after %1 iterations: %2.</source>
        <translation>Stopped after %1 iterations: %2.</translation>
    </message>
    <message>
        <source>Target misfit %1 ms: %2.</source>
        <translation>Target misfit %1 ms: %2.</translation>
    </message>
    <message>
        <source>Stopped by the user after %1 iterations.</source>
        <translation>Stopped by the user after %1 iterations.</translation>
    </message>
    <message numerus="yes">
        <source>%n picks misfit by more than %1 ms (3 x their uncertainty): listed in the log, ringed on the travel-time chart.</source>
        <translation>
            <numerusform>%n pick misfit by more than %1 ms (3 x its uncertainty): listed in the log, ringed on the travel-time chart.</numerusform>
            <numerusform>%n picks misfit by more than %1 ms (3 x their uncertainty): listed in the log, ringed on the travel-time chart.</numerusform>
        </translation>
    </message>
    <message>
        <source>RMSE %1 ms</source>
        <translation>RMSE %1 ms</translation>
    </message>
    <message>
        <source>Set for this survey: an inversion stops once its misfit is down to it. Type 0 to let the picks tell it again.</source>
        <translation>Set for this survey: an inversion stops once its misfit is down to it. Type 0 to let the picks tell it again.</translation>
    </message>
    <message>
        <source>%1 reciprocal pairs</source>
        <translation>%1 reciprocal pairs</translation>
    </message>
    <message>
        <source>%1 second differences of the picks</source>
        <translation>%1 second differences of the picks</translation>
    </message>
    <message>
        <source>Estimated from the picks (%1): an inversion stops once its misfit is down to it. Type a value to set your own.</source>
        <translation>Estimated from the picks (%1): an inversion stops once its misfit is down to it. Type a value to set your own.</translation>
    </message>
    <message>
        <source>Not set, and the picks tell none: an inversion runs all its steps. Type a value to set one.</source>
        <translation>Not set, and the picks tell none: an inversion runs all its steps. Type a value to set one.</translation>
    </message>
    <message>
        <source>Positions far from the line</source>
        <translation>Positions far from the line</translation>
    </message>
    <message>
        <source>%1
The grid stretches to hold them: correct them in the survey's geometry if they are typos.</source>
        <translation>%1
The grid stretches to hold them: correct them in the survey's geometry if they are typos.</translation>
    </message>
    <message>
        <source>A grid of %1 x %2 cells is more than the program can count.
The current grid is kept.</source>
        <translation>A grid of %1 x %2 cells is more than the program can count.
The current grid is kept.</translation>
    </message>
</context>
<context>
    <name>plot_attenuation</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>runTomography_Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Number of external iterations (default =5)</source>
        <translation>Number of external iterations (default =5)</translation>
    </message>
    <message>
        <source>Number of solver iterations (default =20)</source>
        <translation>Number of solver iterations (default =20)</translation>
    </message>
    <message>
        <source>Relaxation factor</source>
        <translation>Relaxation factor</translation>
    </message>
    <message>
        <source>Smoothing parameter (default =4) </source>
        <translation>Smoothing parameter (default =4) </translation>
    </message>
    <message>
        <source>Smoothing size:</source>
        <translation>Smoothing size:</translation>
    </message>
    <message>
        <source>Type of smoothing:</source>
        <translation>Type of smoothing:</translation>
    </message>
    <message>
        <source>Minimum velocity [m/s]</source>
        <translation>Minimum velocity [m/s]</translation>
    </message>
    <message>
        <source>Maximum velocity [m/s]</source>
        <translation>Maximum velocity [m/s]</translation>
    </message>
    <message>
        <source>Force horizontal layering</source>
        <translation>Force horizontal layering</translation>
    </message>
    <message>
        <source>Symmetric smoothing</source>
        <translation>Symmetric smoothing</translation>
    </message>
    <message>
        <source>Run in single thread mode</source>
        <translation>Run in single thread mode</translation>
    </message>
    <message>
        <source>Tomography Settings</source>
        <translation>Tomography Settings</translation>
    </message>
    <message>
        <source>Uniform weighted smoothing</source>
        <translation>Uniform weighted smoothing</translation>
    </message>
    <message>
        <source>Linear weighted smoothing</source>
        <translation>Linear weighted smoothing</translation>
    </message>
    <message>
        <source>Gaussian weighted smoothing</source>
        <translation>Gaussian weighted smoothing</translation>
    </message>
    <message>
        <source>Ray based smoothing</source>
        <translation>Ray based smoothing</translation>
    </message>
    <message>
        <source>The minimum velocity %1 m/s was above the maximum:
it is set to %2 m/s.</source>
        <translation>The minimum velocity %1 m/s was above the maximum:
it is set to %2 m/s.</translation>
    </message>
    <message>
        <source>The maximum velocity %1 m/s was below the minimum:
it is set to %2 m/s.</source>
        <translation>The maximum velocity %1 m/s was below the minimum:
it is set to %2 m/s.</translation>
    </message>
</context>
<context>
    <name>savePicture</name>
    <message>
        <source>there is no picture to write</source>
        <translation>there is no picture to write</translation>
    </message>
    <message>
        <source>the file name names no picture format</source>
        <translation>the file name names no picture format</translation>
    </message>
    <message>
        <source>the writing was cancelled</source>
        <translation>the writing was cancelled</translation>
    </message>
</context>
<context>
    <name>selectAmplitudeWindowDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Window size:</source>
        <translation>Window size:</translation>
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
        <translation>Dialog</translation>
    </message>
    <message>
        <source>File Basename: </source>
        <translation>File Basename: </translation>
    </message>
    <message>
        <source>Backgroung Color:</source>
        <translation>Backgroung Color:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Equidistant palette labels</source>
        <translation>Equidistant palette labels</translation>
    </message>
    <message>
        <source>Horizontal color bar</source>
        <translation>Horizontal color bar</translation>
    </message>
    <message>
        <source>Font scaling factor:</source>
        <translation>Font scaling factor:</translation>
    </message>
    <message>
        <source>Font scale: values greater than 1 -&gt; larger font</source>
        <translation>Font scale: values greater than 1 -&gt; larger font</translation>
    </message>
    <message>
        <source>Use new image rendering engine</source>
        <translation>Use new image rendering engine</translation>
    </message>
    <message>
        <source>Morvelian uses a graphical engine based on user hardware. The new engine try to maximize the size of the profile.  </source>
        <translation>Morvelian uses a graphical engine based on user hardware. The new engine try to maximize the size of the profile.  </translation>
    </message>
    <message>
        <source>Number of isolines labels: </source>
        <translation>Number of isolines labels: </translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Less</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Plots to be exported:    </source>
        <translation>Plots to be exported:    </translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Traces</translation>
    </message>
    <message>
        <source>Travel times</source>
        <translation>Travel times</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Profile with laplacian gradient</source>
        <translation>Profile with laplacian gradient</translation>
    </message>
    <message>
        <source>Profile with vertical gradient</source>
        <translation>Profile with vertical gradient</translation>
    </message>
    <message>
        <source>Profile with rays + vertical gradient</source>
        <translation>Profile with rays + vertical gradient</translation>
    </message>
    <message>
        <source>Profile with rays</source>
        <translation>Profile with rays</translation>
    </message>
    <message>
        <source>Profile with rays + laplacian gradient</source>
        <translation>Profile with rays + laplacian gradient</translation>
    </message>
    <message>
        <source>Profile with isolines + vertical gradient</source>
        <translation>Profile with isolines + vertical gradient</translation>
    </message>
    <message>
        <source>Profile with isolines</source>
        <translation>Profile with isolines</translation>
    </message>
    <message>
        <source>Profile with filled isolines </source>
        <translation>Profile with filled isolines </translation>
    </message>
    <message>
        <source>Profile with isolines + laplacian gradient</source>
        <translation>Profile with isolines + laplacian gradient</translation>
    </message>
    <message>
        <source>Export Images</source>
        <translation>Export Images</translation>
    </message>
    <message>
        <source>Set images to be included in the document</source>
        <translation>Set images to be included in the document</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Select background color</translation>
    </message>
</context>
<context>
    <name>select_speed_Dialog</name>
    <message>
        <source>Define Model Velocity</source>
        <translation>Define Model Velocity</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>No layer has its initial depth above its final depth.</source>
        <translation>No layer has its initial depth above its final depth.</translation>
    </message>
    <message>
        <source>There is no grid yet: set up the grid first.</source>
        <translation>There is no grid yet: set up the grid first.</translation>
    </message>
    <message>
        <source>These layers give no velocity-depth curve.</source>
        <translation>These layers give no velocity-depth curve.</translation>
    </message>
    <message>
        <source>The grid of the new model could not be built.</source>
        <translation>The grid of the new model could not be built.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The starting model was not changed.</source>
        <translation>The starting model was not changed.</translation>
    </message>
</context>
<context>
    <name>setGeographyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Easting of first geophone</source>
        <translation>Easting of first geophone</translation>
    </message>
    <message>
        <source>Easting in Meter</source>
        <translation>Easting in Meter</translation>
    </message>
    <message>
        <source>Northing of first geophone</source>
        <translation>Northing of first geophone</translation>
    </message>
    <message>
        <source>Northing in Meter</source>
        <translation>Northing in Meter</translation>
    </message>
    <message>
        <source>Easting of last geophone</source>
        <translation>Easting of last geophone</translation>
    </message>
    <message>
        <source>Northing of last geophone</source>
        <translation>Northing of last geophone</translation>
    </message>
    <message>
        <source>EPSG Code :</source>
        <translation>EPSG Code :</translation>
    </message>
    <message>
        <source>List of EPSG codes </source>
        <translation>List of EPSG codes </translation>
    </message>
    <message>
        <source>List of EPSG code. Open in browser.</source>
        <translation>List of EPSG code. Open in browser.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>%1: "%2" is not a number in metres (use a point as the decimal separator).</source>
        <translation>%1: "%2" is not a number in metres (use a point as the decimal separator).</translation>
    </message>
    <message>
        <source>EPSG code "%1" is not a projected coordinate system known to PROJ.</source>
        <translation>EPSG code "%1" is not a projected coordinate system known to PROJ.</translation>
    </message>
</context>
<context>
    <name>setProjectTitle</name>
    <message>
        <source>Set Title</source>
        <translation>Set Title</translation>
    </message>
    <message>
        <source>Set project title:</source>
        <translation>Set project title:</translation>
    </message>
</context>
<context>
    <name>setVelocityWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Initial depth   </source>
        <translation>Initial depth   </translation>
    </message>
    <message>
        <source>    Velocity  </source>
        <translation>    Velocity  </translation>
    </message>
    <message>
        <source>Final depth</source>
        <translation>Final depth</translation>
    </message>
    <message>
        <source>    Velocity</source>
        <translation>    Velocity</translation>
    </message>
</context>
<context>
    <name>set_screenshot_scale_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Set screenshot scale:</source>
        <translation>Set screenshot scale:</translation>
    </message>
    <message>
        <source>(&lt;1 smaller than screen; &gt;1 larger than screen) </source>
        <translation>(&lt;1 smaller than screen; &gt;1 larger than screen) </translation>
    </message>
    <message>
        <source>Picture: %1 x %2 pixels</source>
        <translation>Picture: %1 x %2 pixels</translation>
    </message>
</context>
<context>
    <name>set_uncertainty_dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Set traveltimes tollerance: [ms]</source>
        <translation>Set traveltimes tollerance: [ms]</translation>
    </message>
</context>
<context>
    <name>shotEditDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Shot %1 has %2 picks, but spread %3 has %4 geophones. Choose a spread with one geophone per pick.</source>
        <translation>Shot %1 has %2 picks, but spread %3 has %4 geophones. Choose a spread with one geophone per pick.</translation>
    </message>
</context>
<context>
    <name>shotEditWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Shot Location: </source>
        <translation>Shot Location: </translation>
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
        <translation>        Line ID:</translation>
    </message>
</context>
<context>
    <name>showGeometry</name>
    <message>
        <source>Context menu</source>
        <translation>Context menu</translation>
    </message>
    <message>
        <source>Export to PNG</source>
        <translation>Export to PNG</translation>
    </message>
    <message>
        <source>Save PNG</source>
        <translation>Save PNG</translation>
    </message>
    <message>
        <source>Portable Network Graphics (*.png);;All Files (*)</source>
        <translation>Portable Network Graphics (*.png);;All Files (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The picture could not be saved as %1.</source>
        <translation>The picture could not be saved as %1.</translation>
    </message>
</context>
<context>
    <name>traveltimes_table_Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Traveltimes table dialog</source>
        <translation>Traveltimes table dialog</translation>
    </message>
    <message>
        <source>Invalid travel time</source>
        <translation>Invalid travel time</translation>
    </message>
    <message>
        <source>The cell in row %1, column %2 holds "%3", which is not a number.
Write the time in milliseconds with a decimal point, or empty the cell for no pick.</source>
        <translation>The cell in row %1, column %2 holds "%3", which is not a number.
Write the time in milliseconds with a decimal point, or empty the cell for no pick.</translation>
    </message>
    <message>
        <source>Load travel times from file</source>
        <translation>Load travel times from file</translation>
    </message>
    <message>
        <source>CSV format (*.csv);;All files (*.*)</source>
        <translation>CSV format (*.csv);;All files (*.*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Error Message</source>
        <translation>Error Message</translation>
    </message>
    <message>
        <source>Invalid traveltimes file. </source>
        <translation>Invalid traveltimes file. </translation>
    </message>
    <message>
        <source> (shot %1)</source>
        <translation> (shot %1)</translation>
    </message>
    <message>
        <source> (spread %1)</source>
        <translation> (spread %1)</translation>
    </message>
</context>
<context>
    <name>viewOptionsWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Shifting:</source>
        <translation>Shifting:</translation>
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
        <translation>Tomographic Profile - Velocity with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Filled Isolines</source>
        <translation>Tomographic Profile - Velocity with Filled Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity with Rays</source>
        <translation>Tomographic Profile - Velocity with Rays</translation>
    </message>
    <message>
        <source>Tomographic Profile - Velocity</source>
        <translation>Tomographic Profile - Velocity</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient</source>
        <translation>Tomographic Profile - Vertical Gradient</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Isolines</source>
        <translation>Tomographic Profile - Vertical Gradient with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Vertical Gradient with Rays</source>
        <translation>Tomographic Profile - Vertical Gradient with Rays</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient</source>
        <translation>Tomographic Profile - Normalized Vertical Gradient</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Isolines</source>
        <translation>Tomographic Profile - Normalized Vertical Gradient with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Normalized Vertical Gradient with Rays</source>
        <translation>Tomographic Profile - Normalized Vertical Gradient with Rays</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient</source>
        <translation>Tomographic Profile - Laplacian Gradient</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Isolines</source>
        <translation>Tomographic Profile - Laplacian Gradient with Isolines</translation>
    </message>
    <message>
        <source>Tomographic Profile - Laplacian Gradient with Rays</source>
        <translation>Tomographic Profile - Laplacian Gradient with Rays</translation>
    </message>
    <message>
        <source>Ray density</source>
        <translation>Ray density</translation>
    </message>
    <message>
        <source>Attenuation tomography</source>
        <translation>Attenuation tomography</translation>
    </message>
    <message>
        <source>Quality Factor tomography</source>
        <translation>Quality Factor tomography</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>relative RMSE</source>
        <translation>relative RMSE</translation>
    </message>
</context>
<context>
    <name>zoomGeometry_Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>