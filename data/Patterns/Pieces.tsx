<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="pieces" tilewidth="1120" tileheight="420" tilecount="11" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <properties>
   <property name="type" value="island_big"/>
  </properties>
  <image width="560" height="420" source="pieces/island_big.png"/>
 </tile>
 <tile id="1">
  <properties>
   <property name="type" value="island_medium"/>
  </properties>
  <image width="380" height="400" source="pieces/island_medium.png"/>
 </tile>
 <tile id="2">
  <properties>
   <property name="type" value="island_small"/>
  </properties>
  <image width="220" height="380" source="pieces/island_small.png"/>
 </tile>
 <tile id="3">
  <properties>
   <property name="type" value="platform_start"/>
  </properties>
  <image width="80" height="100" source="pieces/platform_start.png"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="type" value="platform_middle"/>
  </properties>
  <image width="128" height="100" source="pieces/platform_middle.png"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="type" value="platform_end"/>
  </properties>
  <image width="80" height="100" source="pieces/platform_end.png"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="type" value="platform_frog"/>
  </properties>
  <image width="140" height="150" source="pieces/platform_frog.png"/>
 </tile>
 <tile id="7">
  <properties>
   <property name="type" value="cake"/>
  </properties>
  <image width="56" height="56" source="pieces/cake.png"/>
 </tile>
 <tile id="8">
  <properties>
   <property name="type" value="clocks"/>
  </properties>
  <image width="64" height="64" source="pieces/clocks.png"/>
 </tile>
 <tile id="9">
  <properties>
   <property name="type" value="box"/>
  </properties>
  <image width="90" height="80" source="pieces/box.png"/>
 </tile>
 <tile id="10">
  <properties>
   <property name="type" value="island_long"/>
  </properties>
  <image width="1120" height="420" source="pieces/island_long.png"/>
 </tile>
</tileset>
