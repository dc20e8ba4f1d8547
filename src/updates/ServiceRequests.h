#pragma once
// The requests of the directory service: the three update addresses, the action
// report and the four administration requests. Each is the service's address, the
// path and the query keys in their fixed order; the values go in as the callers pass
// them, except that what a request line cannot carry, or what would change the
// query's shape, is percent-encoded (see queryValue), so that the service decodes
// exactly the value that was meant.

#include <QString>
#include <QtGlobal>

namespace updates {

// A query value as it goes on the wire: letters, digits and "-._~!$'()*,;:@/" as they
// are, every other character percent-encoded (as UTF-8; a blank as "%20"), so that
// neither "&", "#", "=" nor a line break can change the request.
QString queryValue(const QString& value);

// The update request: `address` (frmMain.CamListURL and its two siblings),
// "?sUpdateDate=" with the stored date, its first blank written "-", "&saleID=" and
// the sale number, and for the moderators' definitions update "&justDefs=" and its
// argument (`justDefs` null: no such key).
QString updateRequest(const QString& address, const QString& storedDate, qint32 saleID,
                      const QString& justDefs = QString());

// The action report: "/asp/channelupdate.asp" with channel_id, feed_id, action and
// value, in this order.
QString reportRequest(const QString& serviceBase, const QString& channelId,
                      const QString& feedId, const QString& action, const QString& value);

// The administration requests; `pass` is the moderator's pass from the marker file.
QString validateChannelRequest(const QString& serviceBase, bool valid, qint32 channelId,
                               const QString& pass);
QString validateFeedRequest(const QString& serviceBase, bool valid, qint32 feedId,
                            const QString& pass);
QString featureChannelRequest(const QString& serviceBase, bool feature, qint32 channelId,
                              const QString& pass);
QString changeRegionRequest(const QString& serviceBase, qint32 feedId, const QString& region,
                            const QString& pass);

// The reply rule of the administration requests: true when the reply's first field
// (up to the first "|") is "Success", letter case ignored.
bool isAdminSuccess(const QString& reply);

} // namespace updates
