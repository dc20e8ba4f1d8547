-- The starting channel directory shipped with the program. The build turns this text
-- into the SQLite file Resources/TV.txt (cmake/SeedDatabase.cmake); the program copies
-- it into the shared program folder when the channel database of its version is
-- missing. A directory update later adds to and corrects these rows.
--
-- Every address below is one its broadcaster or publisher has published for public,
-- free listening or viewing; the comment above each row says where it comes from and
-- what it serves. Each plays in the player that the player choice gives it: a video
-- address with ".mp4", ".mov" or ".pls" in the movie player (MP4, QuickTime and MP3/AAC
-- playlists on GStreamer), any other video address, such as an MP3 or AAC stream, in
-- the web player, whose engine plays it by itself, and a web feed as a web page there.
-- A live stream that only comes as HLS (".m3u8") plays in neither, and is not here.
-- Flags are 1/0, dates "YYYY-MM-DD HH:MM:SS". Channel and feed ids are small numbers
-- that the directory service does not hand out to its own channels.

PRAGMA user_version = 1;

BEGIN TRANSACTION;

CREATE TABLE tblChannels (channel_id INTEGER, channel_name TEXT, channel_type TEXT, channel_language TEXT, channel_favorites INTEGER, channel_rating INTEGER, channel_adddate DATE, channel_featured BOOLEAN, channel_category TEXT, channel_notes TEXT, channel_votes INTEGER, channel_image TEXT, channel_offline BOOLEAN, channel_favorite BOOLEAN, channel_myrating INTEGER);
CREATE TABLE tblFeeds (feed_id INTEGER, channel_id INTEGER, feed_url TEXT, feed_source TEXT, feed_offline BOOLEAN, feed_video BOOLEAN, feed_web BOOLEAN, feed_embed BOOLEAN, feed_list BOOLEAN, feed_list_ident TEXT, feed_catURL TEXT, feed_VideoURL TEXT, feed_searchURL TEXT, feed_QuerySearch TEXT, feed_InputCat BOOLEAN, feed_inputSearch BOOLEAN, feed_fileIdent TEXT, feed_nameIdent TEXT, feed_catList TEXT, feed_pagetype TEXT, feed_descrIdent TEXT, feed_imageIdent TEXT, feed_locale TEXT, feed_noembed BOOLEAN);
CREATE TABLE tblData (name TEXT, value TEXT);

-- ---------------------------------------------------------------------------------
-- Channels. Columns: id, name, type, language, favorites, rating, adddate, featured,
-- category, notes, votes, image, offline, favorite, myrating.
-- ---------------------------------------------------------------------------------

-- TV
INSERT INTO tblChannels VALUES (1, 'This Week at NASA', 'TV', 'English', 0, 0, '2024-01-01 00:00:00', 1, 'Technology, Documentary', 'NASA''s weekly television news programme: missions, launches and science.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (2, 'Tagesschau in 100 Sekunden', 'TV', 'German', 0, 0, '2024-01-01 00:00:00', 0, 'Interviews', 'The news of ARD-aktuell, Germany''s public television news, in a hundred seconds.', 0, '', 0, 0, 0);

-- Radio
INSERT INTO tblChannels VALUES (3, 'BBC World Service', 'Radio', 'English', 0, 0, '2024-01-01 00:00:00', 1, 'Interviews, Documentary', 'The Global News Podcast of the BBC''s international radio service.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (4, 'Deutschlandfunk', 'Radio', 'German', 0, 0, '2024-01-01 00:00:00', 0, 'Interviews', 'Information and culture from Deutschlandradio, Germany''s national public radio.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (5, 'France Inter', 'Radio', 'French', 0, 0, '2024-01-01 00:00:00', 0, 'Talk Show, Music', 'The generalist station of Radio France, the French public radio.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (6, 'NPR News Now', 'Radio', 'English', 0, 0, '2024-01-01 00:00:00', 0, 'Interviews', 'The latest hourly news summary from NPR, the US public radio network.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (7, 'NPR Program Stream', 'Radio', 'English', 0, 0, '2024-01-01 00:00:00', 0, 'Talk Show', 'NPR''s national programme stream.', 0, '', 0, 0, 0);

-- Streams
INSERT INTO tblChannels VALUES (8, 'SomaFM Groove Salad', 'Stream', 'English', 0, 0, '2024-01-01 00:00:00', 0, 'Music', 'Listener-supported, commercial-free ambient and downtempo internet radio.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (9, 'Radio Paradise', 'Stream', 'English', 0, 0, '2024-01-01 00:00:00', 0, 'Music', 'Listener-supported, commercial-free eclectic music stream.', 0, '', 0, 0, 0);

-- Videos
INSERT INTO tblChannels VALUES (10, 'NASACast Video', 'Video', 'English', 0, 0, '2024-01-01 00:00:00', 0, 'Technology, Nature', 'NASA''s video podcast: short films on missions, Earth and space science.', 0, '', 0, 0, 0);
INSERT INTO tblChannels VALUES (11, 'Prelinger Archives', 'Video', 'English', 0, 0, '2024-01-01 00:00:00', 1, 'Vintage, Documentary, Movies', 'Public-domain advertising, educational and industrial films at the Internet Archive.', 0, '', 0, 0, 0);

-- Apps (every feed of an App channel is a list page)
INSERT INTO tblChannels VALUES (12, 'NPR News Headlines', 'App', 'English', 0, 0, '2024-01-01 00:00:00', 0, 'Internet', 'Top stories from NPR News, opened as web pages.', 0, '', 0, 0, 0);

-- ---------------------------------------------------------------------------------
-- Feeds. Columns: feed_id, channel_id, url, source, offline, video, web, embed, list,
-- list_ident, catURL, VideoURL, searchURL, QuerySearch, InputCat, InputSearch,
-- fileIdent, nameIdent, catList, pagetype, descrIdent, imageIdent, locale, noembed.
-- A list feed's extraction scripts come from tblData under its list identifier.
-- ---------------------------------------------------------------------------------

-- This Week @NASA, the video podcast RSS published by NASA (nasa.gov RSS feeds);
-- episodes are MP4 files (H.264 and AAC).
INSERT INTO tblFeeds VALUES (1, 1, 'https://www.nasa.gov/rss/dyn/TWAN_vodcast.rss', 'NASA', 0, 1, 0, 0, 1, 'RSSPodcast', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- Tagesschau in 100 Sekunden, the video podcast RSS published by ARD-aktuell
-- (tagesschau.de, podcasts); episodes are MP4 files (H.264 and AAC).
INSERT INTO tblFeeds VALUES (2, 2, 'https://www.tagesschau.de/export/video-podcast/webxl/tagesschau-in-100-sekunden_https/', 'ARD-aktuell', 0, 1, 0, 0, 1, 'RSSPodcast', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- BBC Global News Podcast, RSS published by the BBC (bbc.co.uk/programmes/p02nq0gn);
-- episodes are MP3 files.
INSERT INTO tblFeeds VALUES (4, 3, 'https://podcasts.files.bbci.co.uk/p02nq0gn.rss', 'Global News Podcast', 0, 1, 0, 0, 1, 'RSSPodcast', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- Deutschlandfunk MP3 stream, published by Deutschlandradio (deutschlandfunk.de, audio streams).
INSERT INTO tblFeeds VALUES (5, 4, 'https://st01.sslstream.dlf.de/dlf/01/128/mp3/stream.mp3', 'Deutschlandradio', 0, 1, 0, 0, 0, '', '', '', '', '', 0, 0, '', '', '', '', '', '', 'DE,AT,CH', 0);

-- France Inter MP3 stream, published by Radio France (icecast.radiofrance.fr).
INSERT INTO tblFeeds VALUES (6, 5, 'https://icecast.radiofrance.fr/franceinter-midfi.mp3', 'Radio France', 0, 1, 0, 0, 0, '', '', '', '', '', 0, 0, '', '', '', '', '', '', 'FR,BE,CH', 0);

-- NPR News Now podcast, RSS published by NPR (npr.org/podcasts/500005); episodes are
-- MP3 files.
INSERT INTO tblFeeds VALUES (7, 6, 'https://feeds.npr.org/500005/podcast.xml', 'NPR', 0, 1, 0, 0, 1, 'RSSPodcast', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- NPR Program Stream, published by NPR (its public live programme stream).
INSERT INTO tblFeeds VALUES (8, 7, 'https://npr-ice.streamguys1.com/live.mp3', 'NPR', 0, 1, 0, 0, 0, '', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- SomaFM Groove Salad 128k MP3, published by SomaFM (somafm.com/groovesalad), and its
-- playlist of MP3 streams, which the movie player reads.
INSERT INTO tblFeeds VALUES (9, 8, 'https://ice1.somafm.com/groovesalad-128-mp3', 'SomaFM', 0, 1, 0, 0, 0, '', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);
INSERT INTO tblFeeds VALUES (14, 8, 'https://somafm.com/groovesalad.pls', 'SomaFM playlist', 0, 1, 0, 0, 0, '', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- Radio Paradise 192k MP3, published by Radio Paradise (radioparadise.com, listen options).
INSERT INTO tblFeeds VALUES (10, 9, 'http://stream.radioparadise.com/mp3-192', 'Radio Paradise', 0, 1, 0, 0, 0, '', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- NASACast Video, the video podcast RSS published by NASA (nasa.gov RSS feeds);
-- episodes are MP4 files (H.264 and AAC).
INSERT INTO tblFeeds VALUES (11, 10, 'https://www.nasa.gov/rss/dyn/NASAcast_vodcast.rss', 'NASA', 0, 1, 0, 0, 1, 'RSSPodcast', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 0);

-- Prelinger Archives collection RSS, published by the Internet Archive (archive.org,
-- collection "prelinger"); each item links to the film's page, shown as it is in the
-- web player, where the page's own player plays the film.
INSERT INTO tblFeeds VALUES (12, 11, 'https://archive.org/services/collection-rss.php?collection=prelinger', 'Internet Archive', 0, 0, 1, 0, 1, 'RSSLinks', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 1);

-- NPR News top stories RSS, published by NPR (npr.org/rss, topic 1001 "News"); each
-- item links to the story's page, shown as it is in the web player.
INSERT INTO tblFeeds VALUES (13, 12, 'https://feeds.npr.org/1001/rss.xml', 'NPR', 0, 0, 1, 0, 1, 'RSSLinks', '', '', '', '', 0, 0, '', '', '', '', '', '', 'All', 1);

-- ---------------------------------------------------------------------------------
-- List definitions: per lower-cased list identifier the six extraction definitions.
-- Scripts are steps "command=argument" joined by "|" ("///equals" stands for "=").
--
-- "rsspodcast": an RSS 2.0 podcast feed; one episode per <item>, played from its
-- <enclosure url="...">; the picture is the channel's <itunes:image href="..."> for
-- every episode. Titles and descriptions may be wrapped in CDATA.
-- "rsslinks": an RSS 2.0 news or collection feed; one episode per <item>, opened at its
-- <link>; the picture is the channel's <image><url>.
-- Names and descriptions keep their character references: the name-fix table below
-- turns them into characters when they are shown. Addresses are never shown through
-- it, so their scripts turn "&amp;" into "&" themselves.
-- ---------------------------------------------------------------------------------

INSERT INTO tblData VALUES ('rsspodcast_videoURL', '');
INSERT INTO tblData VALUES ('rsspodcast_fileIdent', 'item=item|tag=enclosure|var=url|replace=&amp;***&|trim=');
INSERT INTO tblData VALUES ('rsspodcast_nameIdent', 'item=item|tag=title|replace=<![CDATA[***|replace=]]>***|tagvalue=|trim=');
INSERT INTO tblData VALUES ('rsspodcast_pageType', 'RSS');
INSERT INTO tblData VALUES ('rsspodcast_descrIdent', 'item=item|itemfirst=description|replace=<![CDATA[***|replace=]]>***|tagvalue=|cleanspaces=|trim=');
INSERT INTO tblData VALUES ('rsspodcast_imageIdent', 'item=itunes:image|var=href|reuse=');

INSERT INTO tblData VALUES ('rsslinks_videoURL', '');
INSERT INTO tblData VALUES ('rsslinks_fileIdent', 'item=item|tag=link|tagvalue=|replace=&amp;***&|trim=');
INSERT INTO tblData VALUES ('rsslinks_nameIdent', 'item=item|tag=title|replace=<![CDATA[***|replace=]]>***|tagvalue=|trim=');
INSERT INTO tblData VALUES ('rsslinks_pageType', 'RSS');
INSERT INTO tblData VALUES ('rsslinks_descrIdent', 'item=item|itemfirst=description|replace=<![CDATA[***|replace=]]>***|tagvalue=|cleanspaces=|trim=');
INSERT INTO tblData VALUES ('rsslinks_imageIdent', 'item=image|tag=url|tagvalue=|reuse=');

-- ---------------------------------------------------------------------------------
-- The name-fix table "BADCHARS": pairs "reference,character" joined by "|", applied in
-- this order, letter case ignored, to the names and descriptions of channels and
-- episodes. It turns into characters the references real feeds write: the named ones
-- of XML, the typographic quotes, apostrophes, dashes, ellipsis and non-breaking space
-- by name and as "&#NNNN;" and "&#xHHHH;", and the accented letters of the seed's
-- languages (German, French) as numbers for both cases and by name for the small
-- letter. Letter case is ignored, so a capital written by name ("&Eacute;") becomes
-- the small letter. "&amp;" and the other forms of "&" come last, so that what they
-- make is read by no later pair ("&amp;quot;" shows as "&quot;"). A pair cannot hold
-- "," or "|": "&#44;" and "&#124;" are left as they are. A directory update replaces
-- the table whole.
-- ---------------------------------------------------------------------------------

INSERT INTO tblData VALUES ('BADCHARS',
    '&quot;,"|&#34;,"|&#x22;,"|&apos;,''|&#39;,''|&#039;,''|&#x27;,''|' ||
    '&lt;,<|&#60;,<|&#x3C;,<|&gt;,>|&#62;,>|&#x3E;,>|' ||
    '&lsquo;,‘|&#8216;,‘|&#x2018;,‘|&rsquo;,’|&#8217;,’|&#x2019;,’|' ||
    '&sbquo;,‚|&#8218;,‚|&#x201A;,‚|&ldquo;,“|&#8220;,“|&#x201C;,“|' ||
    '&rdquo;,”|&#8221;,”|&#x201D;,”|&bdquo;,„|&#8222;,„|&#x201E;,„|' ||
    '&laquo;,«|&#171;,«|&#xAB;,«|&raquo;,»|&#187;,»|&#xBB;,»|' ||
    '&lsaquo;,‹|&#8249;,‹|&#x2039;,‹|&rsaquo;,›|&#8250;,›|&#x203A;,›|' ||
    '&ndash;,–|&#8211;,–|&#x2013;,–|&mdash;,—|&#8212;,—|&#x2014;,—|' ||
    '&hellip;,…|&#8230;,…|&#x2026;,…|&nbsp;,' || char(160) || '|&#160;,' || char(160) || '|&#xA0;,' || char(160) || '|' ||
    '&auml;,ä|&#228;,ä|&#xE4;,ä|&#196;,Ä|&#xC4;,Ä|' ||
    '&ouml;,ö|&#246;,ö|&#xF6;,ö|&#214;,Ö|&#xD6;,Ö|' ||
    '&uuml;,ü|&#252;,ü|&#xFC;,ü|&#220;,Ü|&#xDC;,Ü|' ||
    '&szlig;,ß|&#223;,ß|&#xDF;,ß|&agrave;,à|&#224;,à|&#xE0;,à|' ||
    '&#192;,À|&#xC0;,À|&acirc;,â|&#226;,â|&#xE2;,â|&#194;,Â|&#xC2;,Â|' ||
    '&aelig;,æ|&#230;,æ|&#xE6;,æ|&#198;,Æ|&#xC6;,Æ|' ||
    '&ccedil;,ç|&#231;,ç|&#xE7;,ç|&#199;,Ç|&#xC7;,Ç|' ||
    '&eacute;,é|&#233;,é|&#xE9;,é|&#201;,É|&#xC9;,É|' ||
    '&egrave;,è|&#232;,è|&#xE8;,è|&#200;,È|&#xC8;,È|' ||
    '&ecirc;,ê|&#234;,ê|&#xEA;,ê|&#202;,Ê|&#xCA;,Ê|' ||
    '&euml;,ë|&#235;,ë|&#xEB;,ë|&#203;,Ë|&#xCB;,Ë|' ||
    '&icirc;,î|&#238;,î|&#xEE;,î|&#206;,Î|&#xCE;,Î|' ||
    '&iuml;,ï|&#239;,ï|&#xEF;,ï|&#207;,Ï|&#xCF;,Ï|' ||
    '&ocirc;,ô|&#244;,ô|&#xF4;,ô|&#212;,Ô|&#xD4;,Ô|' ||
    '&oelig;,œ|&#339;,œ|&#x153;,œ|&#338;,Œ|&#x152;,Œ|' ||
    '&ugrave;,ù|&#249;,ù|&#xF9;,ù|&#217;,Ù|&#xD9;,Ù|' ||
    '&ucirc;,û|&#251;,û|&#xFB;,û|&#219;,Û|&#xDB;,Û|' ||
    '&yuml;,ÿ|&#255;,ÿ|&#xFF;,ÿ|&#376;,Ÿ|&#x178;,Ÿ|' ||
    '&#38;,&|&#038;,&|&#x26;,&|&amp;,&|');

COMMIT;
